/*
 * Moves the beacon and pays for reaching it in one operation, newtarget. start calls it first, and
 * `firsttime` turns that call into a mere placement; later calls also count and pay.
 */
#include "game/modes/citymaali.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "game/common/coin_balance.h"
#include "game/ride/bikespawn.h"

namespace kaasu {

namespace {
constexpr int prize = 5000;
constexpr float raise = 1.0f;   // the beacon stands this far above its spot (its foot is modelled below)
}  // namespace

void citymaali::start() { newtarget(); }

void citymaali::newtarget() {
    // `ready` is 0 while the body runs, so a call arriving in the middle returns here and cannot
    // pay twice.
    if (ready != 1) return;
    ready = 0;
    eng::World& w = world();
    // Drawn over the spots there are.
    if (!kohteet.empty()) {
        // The size bounds the index: four spots give 0 to 3. The check for an empty list keeps the
        // draw from having no valid result.
        random = w.random().range(0, static_cast<int>(kohteet.size()));
        target = kohteet[static_cast<std::size_t>(random)];
        if (eng::GameObject* spot = target.get())
            transform().setPosition(spot->transform().position() + eng::Vec3(0.0f, raise, 0.0f));
    }
    if (firsttime == 1) {
        firsttime = 0;
    } else {
        auto& prefs = eng::Preferences::instance();
        // Read afresh from the preferences, so the count carries on from earlier rides.
        maara = prefs.getInt("citymaali") + 1;
        prefs.setInt("citymaali", maara);
        coins = addCoins(prize);
        if (auto* spawn = w.tryFindComponent<bikespawn>()) spawn->spawncoinscheckpoint();
    }
    ready = 1;
}

void registercitymaali() {
    eng::Registry::instance()
        .component<citymaali>("citymaali")
        .field("kohteet", &citymaali::kohteet)
        .field("target", &citymaali::target)
        .field("random", &citymaali::random)
        .field("maara", &citymaali::maara)
        .field("ready", &citymaali::ready)
        .field("coins", &citymaali::coins)
        .field("firsttime", &citymaali::firsttime)
        .operation("newtarget", &citymaali::newtarget);
}

}  // namespace kaasu
