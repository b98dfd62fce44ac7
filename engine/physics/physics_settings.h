#pragma once
// World-wide settings of the 3D physics.
#include "engine/core/math.h"

namespace eng {

struct PhysicsSettings {
    Vec3 gravity{0.0f, -9.81f, 0.0f};  // m/s²
    float fixedStep = 0.02f;           // seconds per step
    int solverIterations = 10;         // contact and joint solver passes per step
    int wheelIterations = 10;          // tyre friction solver passes per step
};

}  // namespace eng
