#pragma once
// What one physics step reports about touching colliders. Events live in buffers the world
// reuses: they are valid until the next step or until a body or shape is destroyed.
#include <cstdint>

#include "engine/core/math.h"

namespace eng {

class PhysicsBody;
class PhysicsShape;

enum class ContactPhase : std::uint8_t { Enter, Stay, Exit };

struct ContactPoint {
    Vec3 point{0.0f};      // world position, midway between the two surfaces
    Vec3 normal{0.0f};     // unit, pointing from collider b towards collider a
    float separation = 0.0f;  // metres, negative when penetrating
    float impulse = 0.0f;  // N·s pushed along the normal in this step
};

// Two solid colliders touching. a has the lower shape id of the pair.
struct CollisionEvent {
    ContactPhase phase = ContactPhase::Enter;
    PhysicsShape* a = nullptr;
    PhysicsShape* b = nullptr;
    std::uint32_t firstPoint = 0;   // into PhysicsWorld::contactPoints(); Exit has none
    std::uint32_t pointCount = 0;
    Vec3 relativeVelocity{0.0f};    // m/s: velocity of b relative to a at the contact, before the step
    Vec3 impulse{0.0f};             // N·s: total impulse on a in this step (b gets the opposite)
};

// A body overlapping a trigger collider. One pair per (trigger, other body) however many
// colliders of that body overlap it; `other` is one of them.
struct TriggerContact {
    ContactPhase phase = ContactPhase::Enter;
    PhysicsShape* trigger = nullptr;
    PhysicsShape* other = nullptr;
    PhysicsBody* otherBody = nullptr;
};

}  // namespace eng
