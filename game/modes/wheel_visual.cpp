/*
 * Copies a wheel collider's computed world pose onto the first child of its transform, and leaves
 * a collider without children alone.
 */
#include "game/modes/wheel_visual.h"

#include "engine/core/transform.h"
#include "engine/physics/wheel_collider.h"

namespace kaasu {

void placeWheelVisual(eng::WheelCollider& wheel) {
    eng::Transform& collider = wheel.transform();
    if (collider.childCount() == 0) return;
    eng::Vec3 position;
    eng::Quat rotation;
    wheel.worldPose(position, rotation);
    eng::Transform& visual = collider.child(0);
    visual.setPosition(position);
    visual.setRotation(rotation);
}

}  // namespace kaasu
