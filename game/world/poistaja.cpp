/*
 * Counts physics steps and destroys the owning object past 200; the count goes up before the test,
 * so a start value of 150 leaves 50 more steps and the 51st removes it.
 */
#include "game/world/poistaja.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace kaasu {

void poistaja::fixedUpdate() {
    if (++mytime > 200) world().destroy(gameObject());
}

void registerpoistaja() {
    eng::Registry::instance()
        .component<poistaja>("poistaja")
        .field("mytime", &poistaja::mytime);
}

}  // namespace kaasu
