#pragma once
// How a rigid body is created: its kind, pose, mass and motion settings.
#include <cstdint>

#include "engine/core/math.h"

namespace eng {

enum class BodyType : std::uint8_t {
    Static,     // never moves by physics; moved only by setting its pose
    Dynamic,    // moved by forces, gravity and contacts
    Kinematic,  // moved by movePosition / moveRotation, pushes dynamic bodies, ignores forces
};

// How a force or torque value is turned into a change of velocity at the next step.
enum class ForceMode : std::uint8_t {
    Force,           // newtons: times step, divided by mass (or inertia)
    Acceleration,    // m/s²: times step, mass ignored
    Impulse,         // N·s: divided by mass (or inertia)
    VelocityChange,  // m/s: added as it is
};

// Motion a body is not allowed. Position freezes are along the world axes. Rotation freezes
// keep the body's own attitude: FreezeRotationZ keeps its roll (the tilt of its x axis against
// the horizon), FreezeRotationX its pitch (the tilt of its z axis), FreezeRotationY its heading.
// The body still turns freely about the other axes whatever its heading.
enum class Constraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr Constraints operator|(Constraints a, Constraints b) {
    return static_cast<Constraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr Constraints operator&(Constraints a, Constraints b) {
    return static_cast<Constraints>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr bool hasAny(Constraints set, Constraints flags) { return (set & flags) != Constraints::None; }

struct BodySettings {
    BodyType type = BodyType::Dynamic;
    Vec3 position{0.0f};                  // metres, world position of the object origin
    Quat rotation = identityRotation();   // world rotation of the object
    float mass = 1.0f;                    // kilograms (dynamic bodies)
    float drag = 0.0f;                    // 1/s: each step velocity *= max(0, 1 - drag * step)
    float angularDrag = 0.05f;            // 1/s: the same for angular velocity
    float maxAngularVelocity = 7.0f;      // rad/s, angular speed is clamped to it every step
    bool useGravity = true;
    Constraints constraints = Constraints::None;
    bool canSleep = true;
    float sleepSpeed = 0.1f;              // m/s: slower than this (and sleepAngularSpeed) for 2 s, it sleeps
    float sleepAngularSpeed = 0.1f;       // rad/s
    bool continuousCollision = false;     // swept test against tunnelling through thin colliders
    bool staticContacts = false;          // kinematic bodies: also touch (and report) static colliders.
                                          // Off, a kinematic body costs no narrow phase against the
                                          // ground every step; one that must meet the static world
                                          // (a car that stops at what it runs into) turns it on
    Vec3 velocity{0.0f};                  // m/s, initial velocity of the centre of mass
    Vec3 angularVelocity{0.0f};           // rad/s, initial, world axes
    void* userData = nullptr;             // the owner's pointer (the scene layer's component)
};

}  // namespace eng
