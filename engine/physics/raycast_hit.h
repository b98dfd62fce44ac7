#pragma once
// A ray or sphere cast hit as game code sees it: the collider and its rigid body.
#include "engine/core/math.h"

namespace eng {

class Collider;
class RigidBody;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;          // metres from the origin
    Collider* collider = nullptr;
    RigidBody* rigidbody = nullptr;  // null when the collider is static
};

}  // namespace eng
