/*
 * Sells a refill of rides for coins kept in the preferences, and moves the panel out of the way on
 * closing.
 */
#include "game/online/coinoffer.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_manager.h"

namespace kaasu {

namespace {
constexpr int refilledRides = 5;
constexpr int garageScene = 0;
const eng::Vec3 parked{9990.0f, 9990.0f, 0.0f};
}  // namespace

void coinoffer::close() { world().find("coinoffers").transform().setLocalPosition(parked); }

void coinoffer::buygas() {
    auto& prefs = eng::Preferences::instance();
    coins = prefs.getInt("coins");
    // A balance equal to the price is enough: at a price of 10000, 10000 coins buy a refill and
    // leave 0.
    if (coins < prize) return;
    prefs.setInt("coins", coins - prize);
    // Sets the counter rather than adding to it, so rides still left are not carried over.
    prefs.setInt("howmany", refilledRides);
    world().system<eng::SceneManager>().loadScene(garageScene);
}

void registercoinoffer() {
    eng::Registry::instance()
        .component<coinoffer>("coinoffer")
        .field("prize", &coinoffer::prize)
        .field("coins", &coinoffer::coins)
        .operation("close", &coinoffer::close)
        .operation("buygas", &coinoffer::buygas);
}

}  // namespace kaasu
