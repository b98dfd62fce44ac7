// The 2D components' own parts; the physics system does the placing and stepping.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/physics_body_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigid_body_2d.h"

namespace eng {

// body_ is left out of the list, because a copied pointer would have two components driving one
// physics body. Velocity is read from the body, so the copy does not take over the original's
// motion.
RigidBody2D::RigidBody2D(const RigidBody2D& other)
    : Component(other),
      mass(other.mass),
      gravityScale(other.gravityScale),
      isKinematic(other.isKinematic),
      drag(other.drag),
      angularDrag(other.angularDrag),
      fixedRotation(other.fixedRotation) {}

void RigidBody2D::awake() { world().system<PhysicsSystem>().addRigidBody2D(*this); }
// Uses trySystem, unlike awake, because the physics system may be absent by now; there is then
// nothing to unregister from.
void RigidBody2D::onDestroy() {
    if (auto* system = world().trySystem<PhysicsSystem>()) system->removeRigidBody2D(*this);
}
Vec2 RigidBody2D::velocity() const { return body_ ? body_->velocity() : Vec2(0.0f); }
// Velocity and force calls have no field to fall back on: without a body they are simply dropped.
void RigidBody2D::setVelocity(Vec2 metresPerSecond) {
    if (body_) body_->setVelocity(metresPerSecond);
}
float RigidBody2D::angularVelocity() const { return body_ ? body_->angularVelocity() : 0.0f; }
void RigidBody2D::setAngularVelocity(float degreesPerSecond) {
    if (body_) body_->setAngularVelocity(degreesPerSecond);
}
void RigidBody2D::addForce(Vec2 force, ForceMode mode) {
    if (body_) body_->addForce(force, mode);
}
void RigidBody2D::addTorque(float torque, ForceMode mode) {
    if (body_) body_->addTorque(torque, mode);
}
// The field is written first, so the value is kept even while there is no body. setMass works the
// same way.
void RigidBody2D::setGravityScale(float scale) {
    gravityScale = scale;
    if (body_) body_->setGravityScale(scale);
}
void RigidBody2D::setMass(float kilograms) {
    mass = kilograms;
    if (body_) body_->setMass(kilograms);
}

Collider2D::Collider2D(const Collider2D& other) : Component(other), isTrigger(other.isTrigger), offset(other.offset) {}

// For a box on a child of the object that carries its rigid body, this gives that parent; with
// owner_ null it is the collider's own object.
GameObject& Collider2D::bodyObject() const { return owner_ ? owner_->gameObject() : gameObject(); }
void Collider2D::awake() { world().system<PhysicsSystem>().addCollider2D(*this); }
void Collider2D::onDestroy() {
    if (auto* system = world().trySystem<PhysicsSystem>()) system->removeCollider2D(*this);
}

Box2DShapeSettings BoxCollider2D::describe(Vec3 scale) const {
    Box2DShapeSettings s;
    // abs keeps a mirrored object from producing negative edges: size (1, 2) under scale (-3, 0.5,
    // 1) gives (3, 1). The z scale plays no part.
    s.size = glm::abs(size * Vec2(scale.x, scale.y));
    return s;
}

// connectedBody is carried over as it is, so the copy refers to the same body as the original.
SpringJoint2D::SpringJoint2D(const SpringJoint2D& other)
    : Component(other),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      connectedAnchor(other.connectedAnchor),
      distance(other.distance),
      stiffness(other.stiffness),
      damping(other.damping),
      enableCollision(other.enableCollision) {}

void SpringJoint2D::awake() { world().system<PhysicsSystem>().addJoint2D(*this); }
void SpringJoint2D::onDestroy() {
    if (auto* system = world().trySystem<PhysicsSystem>()) system->removeJoint2D(*this);
}

HingeJoint2D::HingeJoint2D(const HingeJoint2D& other)
    : Component(other),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      useLimits(other.useLimits),
      lowerAngle(other.lowerAngle),
      upperAngle(other.upperAngle),
      useMotor(other.useMotor),
      motorSpeed(other.motorSpeed),
      maxMotorTorque(other.maxMotorTorque),
      enableCollision(other.enableCollision) {}

// Zero also stands for a missing joint, so callers cannot tell that apart from a hinge really at
// 0.
float HingeJoint2D::angle() const { return joint_ ? joint_->hingeAngle() : 0.0f; }
void HingeJoint2D::awake() { world().system<PhysicsSystem>().addJoint2D(*this); }
void HingeJoint2D::onDestroy() {
    if (auto* system = world().trySystem<PhysicsSystem>()) system->removeJoint2D(*this);
}

}  // namespace eng
