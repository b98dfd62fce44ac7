/*
 * Holds a wheel's tuning and driving inputs in the component and mirrors them to a simulated wheel
 * while wheel_ is set. awake hands the component to PhysicsSystem and onDestroy takes it back.
 * Setters store the value first and then forward it, so values set before the wheel exists are
 * kept in the fields. Results flow the other way: speed, contact and pose are read from the wheel,
 * with plain fallbacks when there is none.
 */
#include "engine/physics/wheel_collider.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_shape.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_wheel.h"

namespace eng {

// wheel_ and the cached hit_ are not copied, so two components never drive the same simulated
// wheel. A new tuning field must be listed here too, or copies lose its value.
WheelCollider::WheelCollider(const WheelCollider& other)
    : Component(other),
      center_(other.center_),
      radius_(other.radius_),
      mass_(other.mass_),
      suspensionDistance_(other.suspensionDistance_),
      spring_(other.spring_),
      damper_(other.damper_),
      targetPosition_(other.targetPosition_),
      forwardFriction_(other.forwardFriction_),
      sidewaysFriction_(other.sidewaysFriction_),
      wheelDampingRate_(other.wheelDampingRate_),
      motorTorque_(other.motorTorque_),
      brakeTorque_(other.brakeTorque_),
      steerAngle_(other.steerAngle_) {}

// Carries the tuning only. The centre, motor torque, brake torque and steering angle are not
// included, so code that builds a wheel from this has to apply them separately.
WheelSettings WheelCollider::settings() const {
    WheelSettings s;
    s.radius = radius_;
    s.mass = mass_;
    s.suspensionDistance = suspensionDistance_;
    s.spring = spring_;
    s.damper = damper_;
    s.targetPosition = targetPosition_;
    s.forwardFriction = forwardFriction_;
    s.sidewaysFriction = sidewaysFriction_;
    s.wheelDampingRate = wheelDampingRate_;
    return s;
}

void WheelCollider::awake() { world().system<PhysicsSystem>().addWheel(*this); }

void WheelCollider::onDestroy() {
    // Accepts a world without a physics system, and asks for removal whether or not wheel_ is set.
    if (auto* system = world().trySystem<PhysicsSystem>()) system->removeWheel(*this);
}

void WheelCollider::setRadius(float metres) {
    radius_ = metres;
    if (wheel_) wheel_->setRadius(metres);
}
void WheelCollider::setMass(float kilograms) {
    mass_ = kilograms;
    if (wheel_) wheel_->setMass(kilograms);
}
void WheelCollider::setSuspensionDistance(float metres) {
    suspensionDistance_ = metres;
    if (wheel_) wheel_->setSuspensionDistance(metres);
}
void WheelCollider::setSpring(float newtonsPerMetre) {
    spring_ = newtonsPerMetre;
    if (wheel_) wheel_->setSpring(newtonsPerMetre);
}
void WheelCollider::setDamper(float newtonSecondsPerMetre) {
    damper_ = newtonSecondsPerMetre;
    if (wheel_) wheel_->setDamper(newtonSecondsPerMetre);
}
void WheelCollider::setTargetPosition(float fraction) {
    targetPosition_ = fraction;
    if (wheel_) wheel_->setTargetPosition(fraction);
}
// Replaces the whole curve including its stiffness, so a value set earlier through
// setForwardStiffness is overwritten. Set the curve first and the stiffness after it.
void WheelCollider::setForwardFriction(const FrictionCurve& curve) {
    forwardFriction_ = curve;
    if (wheel_) wheel_->setForwardFriction(curve);
}
void WheelCollider::setSidewaysFriction(const FrictionCurve& curve) {
    sidewaysFriction_ = curve;
    if (wheel_) wheel_->setSidewaysFriction(curve);
}
// Changes one member of the stored curve and leaves its shape alone, which suits frequent grip
// changes.
void WheelCollider::setForwardStiffness(float stiffness) {
    forwardFriction_.stiffness = stiffness;
    if (wheel_) wheel_->setForwardStiffness(stiffness);
}
void WheelCollider::setSidewaysStiffness(float stiffness) {
    sidewaysFriction_.stiffness = stiffness;
    if (wheel_) wheel_->setSidewaysStiffness(stiffness);
}
void WheelCollider::setWheelDampingRate(float rate) {
    wheelDampingRate_ = rate;
    if (wheel_) wheel_->setWheelDampingRate(rate);
}

// Torques and the steering angle stay in force until set again; nothing here resets them after a
// step.
void WheelCollider::setMotorTorque(float newtonMetres) {
    motorTorque_ = newtonMetres;
    if (wheel_) wheel_->setMotorTorque(newtonMetres);
}
void WheelCollider::setBrakeTorque(float newtonMetres) {
    brakeTorque_ = newtonMetres;
    if (wheel_) wheel_->setBrakeTorque(newtonMetres);
}
void WheelCollider::setSteerAngle(float degrees) {
    steerAngle_ = degrees;
    if (wheel_) wheel_->setSteerAngle(degrees);
}

// Without a wheel the speed reads zero and the wheel counts as off the ground.
float WheelCollider::rpm() const { return wheel_ ? wheel_->rpm() : 0.0f; }
bool WheelCollider::isGrounded() const { return wheel_ && wheel_->isGrounded(); }

// Returns null without a wheel or a contact. Otherwise the pointer leads to the member hit_, which
// the next successful call overwrites, so copy the data to keep it. The component must outlive the
// pointer.
const WheelHit* WheelCollider::tryGroundHit() const {
    const WheelContact* contact = wheel_ ? wheel_->tryGroundHit() : nullptr;
    if (!contact) return nullptr;
    hit_.point = contact->point;
    hit_.normal = contact->normal;
    hit_.forwardDir = contact->forwardDir;
    hit_.sidewaysDir = contact->sidewaysDir;
    hit_.force = contact->force;
    hit_.forwardSlip = contact->forwardSlip;
    hit_.sidewaysSlip = contact->sidewaysSlip;
    // Relies on the touched shape's userData being a Collider, as the cast does no checking; a
    // contact without a shape gives a null collider.
    hit_.collider = contact->shape ? static_cast<Collider*>(contact->shape->userData()) : nullptr;
    return &hit_;
}

// Asks the simulated wheel for its pose when there is one. The fallback ignores the steering angle
// and spring: on a level object with the centre at height 1.0 and a suspension distance of 0.3,
// the wheel sits at 0.7.
void WheelCollider::worldPose(Vec3& position, Quat& rotation) const {
    if (wheel_) {
        position = wheel_->worldPosition();
        rotation = wheel_->worldRotation();
        return;
    }
    // Unattached: hanging at full extension below its centre.
    position = transform().transformPoint(center_) - transform().up() * suspensionDistance_;
    rotation = transform().rotation();
}

}  // namespace eng
