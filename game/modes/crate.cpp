/*
 * Breaks the crate in a single call: debris, sound and coins come first, and the crate is
 * destroyed last because its position is needed for the debris. Debris and sound are optional;
 * without them the coins are still paid.
 */
#include "game/modes/crate.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/bike/sound1.h"
#include "game/common/coin_balance.h"
#include "game/ride/bikespawn.h"

namespace kaasu {

namespace {
constexpr int prize = 100;
}

void crate::crash() {
    if (broken_) return;
    broken_ = true;
    eng::World& w = world();
    if (eng::GameObject* templ = brokenwood.get()) {
        const eng::Transform& canvas = w.find("Canvas").transform();
        eng::GameObject& debris = w.instantiate(*templ, canvas.position(), canvas.rotation());
        // Replaces just the position, so the planks keep the rotation of "Canvas" and not the
        // crate's own.
        debris.transform().setPosition(transform().position());
    }
    if (eng::GameObject* s = w.tryFind("sound1"))
        if (auto* player = s->tryComponent<sound1>()) player->soitapuu();
    coins = addCoins(prize);
    if (auto* spawn = w.tryFindComponent<bikespawn>()) spawn->spawncratecoins();
    w.destroy(gameObject());
}

void registercrate() {
    eng::Registry::instance()
        .component<crate>("crate")
        .field("brokenwood", &crate::brokenwood)
        .field("coins", &crate::coins)
        .operation("crash", &crate::crash);
}

}  // namespace kaasu
