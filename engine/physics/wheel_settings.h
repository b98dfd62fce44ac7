#pragma once
// How a wheel is attached to its body and what its suspension and tyres are like, and what it
// reports about the ground under it.
#include "engine/core/math.h"
#include "engine/physics/friction_curve.h"

namespace eng {

class PhysicsShape;

struct WheelSettings {
    Vec3 position{0.0f};               // metres: wheel centre at full compression, body object space
    Quat rotation = identityRotation(); // wheel frame in body space: y up the strut, z rolling, x axle
    float radius = 0.5f;               // metres
    float mass = 20.0f;                // kilograms; spin inertia is 0.5 * mass * radius²
    float suspensionDistance = 0.3f;   // metres of travel below the mount
    float spring = 35000.0f;           // N/m
    float damper = 4500.0f;            // N·s/m
    float targetPosition = 0.5f;       // where the unloaded spring rests: 0 fully compressed, 1 fully extended
    FrictionCurve forwardFriction = kForwardFrictionDefault;
    FrictionCurve sidewaysFriction = kSidewaysFrictionDefault;
    float wheelDampingRate = 0.25f;    // N·m·s, resists free spin
    float slipSpeedFloor = 1.0f;       // m/s: slip is measured against at least this speed, so a
                                       // standing wheel does not read huge slips from noise
    int layer = 0;                     // the ground is whatever this layer collides with
    bool enabled = true;
    void* userData = nullptr;          // the owner's pointer (the scene layer's wheel collider)
};

// The ground under a wheel in the last step.
struct WheelContact {
    Vec3 point{0.0f};                  // where the tyre touches, world
    Vec3 normal{0.0f, 1.0f, 0.0f};     // ground normal
    Vec3 forwardDir{0.0f, 0.0f, 1.0f}; // rolling direction along the ground
    Vec3 sidewaysDir{1.0f, 0.0f, 0.0f};
    float force = 0.0f;                // N, suspension force (the tyre's load)
    float forwardSlip = 0.0f;          // slip ratio; negative while driving (tyre faster than ground), positive braking
    float sidewaysSlip = 0.0f;         // slip angle in radians; positive while sliding towards the wheel's right
    PhysicsShape* shape = nullptr;     // the ground collider
};

}  // namespace eng
