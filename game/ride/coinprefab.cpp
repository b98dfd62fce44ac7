/*
 * Counts an object's physics steps and destroys it once they pass its limit.
 */
#include "game/ride/coinprefab.h"

#include "engine/core/world.h"

namespace kaasu {

void coinprefab::fixedUpdate() {
    mytime += 1.0f;
    // The comparison is strict: from 0 with limit 50, step 51 destroys it.
    if (mytime > maxtime) world().destroy(gameObject());
}

void registercoinprefab() {
    eng::Registry::instance()
        .component<coinprefab>("coinprefab")
        .field("mytime", &coinprefab::mytime)
        .field("maxtime", &coinprefab::maxtime);
}

}  // namespace kaasu
