#pragma once
// What a component hears about a contact: the other collider and its object, where the two touch
// and how hard. Valid only during the callback.
#include <span>
#include <string>

#include "engine/core/math.h"
#include "engine/physics/contact_events.h"

namespace eng {

class Collider;
class RigidBody;
class GameObject;
class Transform;

struct Collision {
    Collider* collider = nullptr;             // the other collider
    Collider* thisCollider = nullptr;         // ours
    RigidBody* rigidbody = nullptr;           // the other collider's rigid body; null when static
    GameObject* gameObject = nullptr;         // the other collider's object
    Vec3 relativeVelocity{0.0f};              // m/s: the other's velocity relative to ours at the contact
    Vec3 impulse{0.0f};                       // N·s pushed on us in this step
    std::span<const ContactPoint> contacts;   // normals point from the other collider towards us

    Transform& transform() const;             // the other collider's object's transform
    GameObject& root() const;                 // that object's top ancestor
    const std::string& tag() const;           // that object's tag
};

}  // namespace eng
