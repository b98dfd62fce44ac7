/*
 * Measures the camera's horizontal offset from its target once, then eases toward target plus
 * offset on each update; without a target both steps leave everything as it is.
 */
#include "game/world/CameraFollow.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace kaasu {

void CameraFollow::start() {
    eng::GameObject* t = target.get();
    if (!t) return;
    const eng::Vec3 own = transform().position();
    const eng::Vec3 at = t->transform().position();
    XOffset = own.x - at.x;
    ZOffset = own.z - at.z;
}

void CameraFollow::update() {
    eng::GameObject* t = target.get();
    if (!t) return;
    const eng::Vec3 own = transform().position();
    const eng::Vec3 at = t->transform().position();
    const eng::Vec3 goal(at.x + XOffset, own.y, at.z + ZOffset);
    // At 0.02 s the fraction is 0.4, so 40 percent of the gap closes; from 0.05 s on the clamp
    // holds it at 1, which keeps a long frame from overshooting the goal.
    const float f = std::clamp(20.0f * world().time().deltaTime, 0.0f, 1.0f);
    transform().setPosition(own + (goal - own) * f);
}

void registerCameraFollow() {
    eng::Registry::instance()
        .component<CameraFollow>("CameraFollow")
        .field("target", &CameraFollow::target)
        .field("XOffset", &CameraFollow::XOffset)
        .field("ZOffset", &CameraFollow::ZOffset);
}

}  // namespace kaasu
