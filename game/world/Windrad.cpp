/*
 * Turns a wheel by adding up speed times frame time and writing the sum as the whole local
 * rotation.
 */
#include "game/world/Windrad.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include <cmath>

namespace kaasu {

void Windrad::start() { angle = 0.0f; }

void Windrad::update() {
    // fmod acts on one frame's step, which keeps its sign: 80 at 0.02 s adds 1.6.
    angle += std::fmod(speed * world().time().deltaTime, 360.0f);
    transform().setLocalEulerAngles(eng::Vec3(0.0f, 0.0f, angle));
}

void registerWindrad() {
    eng::Registry::instance()
        .component<Windrad>("Windrad")
        .field("speed", &Windrad::speed)
        .field("angle", &Windrad::angle);
}

}  // namespace kaasu
