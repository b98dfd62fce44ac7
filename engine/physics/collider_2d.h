#pragma once
// 2D box colliders. A collider belongs to the nearest RigidBody2D on its object or above it;
// without one it is static. Triggers report overlaps and never push.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/settings_2d.h"

namespace eng {

class PhysicsShape2D;
class PhysicsSystem;
class RigidBody2D;
class GameObject;

class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other);   // a copy starts unattached

    bool isTrigger = false;
    Vec2 offset{0.0f};        // metres, in the object's space

    RigidBody2D* attachedRigidbody() const { return owner_; }
    GameObject& bodyObject() const;
    PhysicsShape2D* tryShape() const { return shape_; }

    void awake() override;
    void onDestroy() override;

protected:
    virtual Box2DShapeSettings describe(Vec3 scale) const = 0;

private:
    friend class PhysicsSystem;
    PhysicsShape2D* shape_ = nullptr;
    RigidBody2D* owner_ = nullptr;
    bool registered_ = false;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1.0f};          // metres

protected:
    Box2DShapeSettings describe(Vec3 scale) const override;
};

// A 2D contact as a component hears it. Valid only during the callback.
struct Collision2D {
    Collider2D* collider = nullptr;        // the other collider
    Collider2D* otherCollider = nullptr;   // ours
    RigidBody2D* rigidbody = nullptr;      // the other's body, null when static
    GameObject* gameObject = nullptr;      // the other collider's object
    Vec2 relativeVelocity{0.0f};           // m/s, the other relative to us
    Vec2 point{0.0f};                      // world
    Vec2 normal{0.0f};                     // from the other collider towards us
};

}  // namespace eng
