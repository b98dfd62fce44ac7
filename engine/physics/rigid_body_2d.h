#pragma once
// A body of the 2D world for the few flat parts of the game: the object moves in its x-y plane and turns
// about z. Forces act at the next physics step.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/body_settings.h"

namespace eng {

class PhysicsBody2D;
class PhysicsSystem;

class RigidBody2D : public Component {
public:
    RigidBody2D() = default;
    RigidBody2D(const RigidBody2D& other);   // a copy gets its own body when it wakes

    float mass = 1.0f;            // kilograms; 0 takes it from the colliders' density
    float gravityScale = 1.0f;
    bool isKinematic = false;
    float drag = 0.0f;            // 1/s
    float angularDrag = 0.05f;    // 1/s
    bool fixedRotation = false;

    Vec2 velocity() const;
    void setVelocity(Vec2 metresPerSecond);
    float angularVelocity() const;               // degrees per second
    void setAngularVelocity(float degreesPerSecond);
    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void addTorque(float torque, ForceMode mode = ForceMode::Force);
    void setGravityScale(float scale);
    void setMass(float kilograms);   // 0: from the colliders' density
    PhysicsBody2D* tryBody() const { return body_; }

    void awake() override;
    void onDestroy() override;

private:
    friend class PhysicsSystem;
    PhysicsBody2D* body_ = nullptr;
    Vec3 syncedPosition_{0.0f};
    Quat syncedRotation_ = identityRotation();
};

}  // namespace eng
