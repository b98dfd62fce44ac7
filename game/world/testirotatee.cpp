/*
 * Turns its object one degree about y in each physics step, so the speed does not depend on frame
 * rate.
 */
#include "game/world/testirotatee.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace kaasu {

void testirotatee::fixedUpdate() { transform().rotate(eng::Vec3(0.0f, 1.0f, 0.0f)); }

void registertestirotatee() {
    eng::Registry::instance()
        .component<testirotatee>("testirotatee");
}

}  // namespace kaasu
