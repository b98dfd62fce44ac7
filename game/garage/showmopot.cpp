/*
 * Turns on one child of its object at start, picked by the world's random source.
 */
#include "game/garage/showmopot.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace kaasu {

void showmopot::start() {
    // The upper bound is left out: the pick is 0 or 1.
    const int pick = world().random().range(0, 2);
    transform().child(pick).gameObject().setActive(true);
}

void registershowmopot() { eng::Registry::instance().component<showmopot>("showmopot"); }

}  // namespace kaasu
