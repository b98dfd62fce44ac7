/*
 * Resets its object to a fixed position every frame and leaves only a tiny yaw.
 */
#include "game/world/tyontopiste.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace kaasu {

void tyontopiste::update() {
    transform().setPosition(eng::Vec3(0.0f, 1.0f, 0.0f));
    // A quaternion component lies within -1 to 1: a 90 degree yaw gives about 0.71, used as 0.71
    // degrees.
    const float q = transform().rotation().y;
    transform().setLocalEulerAngles(eng::Vec3(0.0f, q, 0.0f));
}

void registertyontopiste() {
    eng::Registry::instance()
        .component<tyontopiste>("tyontopiste");
}

}  // namespace kaasu
