#pragma once
// 2D joints: a spring keeping two anchors at a distance, and a hinge. They join the RigidBody2D
// of their object to `connectedBody` (or to the world) at the first step both bodies exist.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class PhysicsJoint2D;
class PhysicsSystem;
class RigidBody2D;

class SpringJoint2D : public Component {
public:
    SpringJoint2D() = default;
    SpringJoint2D(const SpringJoint2D& other);

    Ref<RigidBody2D> connectedBody;   // null: the world
    Vec2 anchor{0.0f};                // metres, own space
    Vec2 connectedAnchor{0.0f};       // metres, the connected body's space (world without one)
    float distance = -1.0f;           // metres; below zero: as it is when the joint forms
    float stiffness = 100.0f;         // N/m
    float damping = 5.0f;             // N·s/m
    bool enableCollision = false;

    void awake() override;
    void onDestroy() override;

private:
    friend class PhysicsSystem;
    PhysicsJoint2D* joint_ = nullptr;
};

class HingeJoint2D : public Component {
public:
    HingeJoint2D() = default;
    HingeJoint2D(const HingeJoint2D& other);

    Ref<RigidBody2D> connectedBody;   // null: the world
    Vec2 anchor{0.0f};                // metres, own space
    bool useLimits = false;
    float lowerAngle = -45.0f;        // degrees
    float upperAngle = 45.0f;
    bool useMotor = false;
    float motorSpeed = 0.0f;          // degrees per second
    float maxMotorTorque = 0.0f;      // N·m
    bool enableCollision = false;

    float angle() const;              // degrees

    void awake() override;
    void onDestroy() override;

private:
    friend class PhysicsSystem;
    PhysicsJoint2D* joint_ = nullptr;
};

}  // namespace eng
