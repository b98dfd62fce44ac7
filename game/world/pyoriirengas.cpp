/*
 * Applies one fixed turn per frame with no time factor, so the tyre spins twice as fast at 120
 * frames a second as at 60.
 */
#include "game/world/pyoriirengas.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace kaasu {

void pyoriirengas::update() { transform().rotate(eng::Vec3(10.0f, 0.0f, 10.0f)); }

void registerpyoriirengas() {
    eng::Registry::instance()
        .component<pyoriirengas>("pyoriirengas");
}

}  // namespace kaasu
