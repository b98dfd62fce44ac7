/*
 * Holds a rigid body's settings in fields and passes each change on to the simulated body when
 * there is one. Every call tests body_ first: setters of stored properties write the field either
 * way, while motion calls have no field to fall back on. awake() registers the component with the
 * PhysicsSystem and onDestroy() takes it out again; settings() packs the fields into the
 * description a body is created from.
 */
#include "engine/physics/rigid_body.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_system.h"

namespace eng {

// Lists the content fields by hand and leaves out body_, the synced pose and the frame pose, which
// start from their defaults. Copying body_ would leave two components driving one body. A new
// content field must be added here too, or copies silently get its default.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      maxAngularVelocity_(other.maxAngularVelocity_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      constraints_(other.constraints_),
      centerOfMass_(other.centerOfMass_),
      canSleep_(other.canSleep_),
      continuous_(other.continuous_),
      staticContacts_(other.staticContacts_) {}

// centerOfMass_ is not among the values packed here.
BodySettings RigidBody::settings() const {
    BodySettings s;
    s.type = isKinematic_ ? BodyType::Kinematic : BodyType::Dynamic;
    s.position = transform().position();
    s.rotation = transform().rotation();
    s.mass = mass_;
    s.drag = drag_;
    s.angularDrag = angularDrag_;
    s.maxAngularVelocity = maxAngularVelocity_;
    s.useGravity = useGravity_;
    s.constraints = static_cast<Constraints>(constraints_);
    s.canSleep = canSleep_;
    s.continuousCollision = continuous_;
    s.staticContacts = staticContacts_;
    // Points the body back at its component; the cast is needed because this method is const and
    // userData is not.
    s.userData = const_cast<RigidBody*>(this);
    return s;
}

void RigidBody::awake() { world().system<PhysicsSystem>().addRigidBody(*this); }

// Does nothing while body_ is null, so enabling before awake() has no effect on the simulation.
void RigidBody::onEnable() {
    if (body_) world().system<PhysicsSystem>().activateRigidBody(*this, true);
}

void RigidBody::onDisable() {
    if (body_) world().system<PhysicsSystem>().activateRigidBody(*this, false);
}

void RigidBody::onDestroy() {
    // Asks with trySystem because the world may have no PhysicsSystem by now; then there is
    // nothing to remove from.
    if (auto* system = world().trySystem<PhysicsSystem>()) system->removeRigidBody(*this);
}

void RigidBody::setMass(float kilograms) {
    mass_ = kilograms;
    if (body_) body_->setMass(kilograms);
}

void RigidBody::setDrag(float drag) {
    drag_ = drag;
    if (body_) body_->setDrag(drag);
}

void RigidBody::setAngularDrag(float angularDrag) {
    angularDrag_ = angularDrag;
    if (body_) body_->setAngularDrag(angularDrag);
}

void RigidBody::setMaxAngularVelocity(float radiansPerSecond) {
    maxAngularVelocity_ = radiansPerSecond;
    if (body_) body_->setMaxAngularVelocity(radiansPerSecond);
}

void RigidBody::setUseGravity(bool use) {
    useGravity_ = use;
    if (body_) body_->setUseGravity(use);
}

void RigidBody::setKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    // Must map the flag to a type just as settings() does.
    if (body_) body_->setType(kinematic ? BodyType::Kinematic : BodyType::Dynamic);
}

void RigidBody::setStaticContacts(bool on) {
    staticContacts_ = on;
    if (body_) body_->setReportsStaticContacts(on);
}

void RigidBody::setConstraints(Constraints constraints) {
    // Replaces the whole set of flags: freezing position x and z is 1 | 4 = 5, and passing only 4
    // later frees x.
    constraints_ = static_cast<int>(constraints);
    if (body_) body_->setConstraints(constraints);
}

Vec3 RigidBody::centerOfMass() const {
    if (body_) return body_->centerOfMass();
    // Without a body, an automatic centre can't be worked out from the colliders, so the object's
    // origin stands in.
    return hasCenterOfMass() ? centerOfMass_ : Vec3(0.0f);
}

void RigidBody::setCenterOfMass(Vec3 local) {
    centerOfMass_ = local;
    if (body_) body_->setCenterOfMass(local);
}

void RigidBody::resetCenterOfMass() {
    // NaN marks the centre as automatic; hasCenterOfMass() tests x alone.
    centerOfMass_ = Vec3(std::numeric_limits<float>::quiet_NaN());
    if (body_) body_->resetCenterOfMass();
}

Vec3 RigidBody::worldCenterOfMass() const {
    return body_ ? body_->worldCenterOfMass() : transform().transformPoint(centerOfMass());
}

Vec3 RigidBody::velocity() const { return body_ ? body_->velocity() : Vec3(0.0f); }
void RigidBody::setVelocity(Vec3 metresPerSecond) {
    // Without a body the velocity is dropped, not kept for later.
    if (body_) body_->setVelocity(metresPerSecond);
}
Vec3 RigidBody::angularVelocity() const { return body_ ? body_->angularVelocity() : Vec3(0.0f); }
void RigidBody::setAngularVelocity(Vec3 radiansPerSecond) {
    if (body_) body_->setAngularVelocity(radiansPerSecond);
}
Vec3 RigidBody::pointVelocity(Vec3 worldPoint) const { return body_ ? body_->pointVelocity(worldPoint) : Vec3(0.0f); }

void RigidBody::addForce(Vec3 force, ForceMode mode) {
    // Likewise lost without a body, as are the other forces and torques below.
    if (body_) body_->addForce(force, mode);
}
void RigidBody::addRelativeForce(Vec3 force, ForceMode mode) {
    if (body_) body_->addRelativeForce(force, mode);
}
void RigidBody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    if (body_) body_->addForceAtPosition(force, worldPoint, mode);
}
void RigidBody::addTorque(Vec3 torque, ForceMode mode) {
    if (body_) body_->addTorque(torque, mode);
}
void RigidBody::addRelativeTorque(Vec3 torque, ForceMode mode) {
    if (body_) body_->addRelativeTorque(torque, mode);
}

Vec3 RigidBody::position() const { return body_ ? body_->position() : transform().position(); }
Quat RigidBody::rotation() const { return body_ ? body_->rotation() : transform().rotation(); }

void RigidBody::movePosition(Vec3 position) {
    // The body is moved by the coming step; without one the transform jumps at once.
    if (body_) body_->movePosition(position);
    else transform().setPosition(position);
}

void RigidBody::moveRotation(Quat rotation) {
    if (body_) body_->moveRotation(rotation);
    else transform().setRotation(rotation);
}

bool RigidBody::isSleeping() const { return body_ && body_->isSleeping(); }
void RigidBody::wakeUp() {
    if (body_) body_->wakeUp();
}
void RigidBody::sleep() {
    if (body_) body_->sleep();
}

}  // namespace eng
