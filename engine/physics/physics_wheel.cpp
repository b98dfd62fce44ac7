/*
 * Holds a wheel's inputs and derives its world pose and rpm from the state kept between steps.
 * Setters that change a drive input or the enabled state also raise a wake request, which
 * takeWakeRequest hands out once and clears.
 */
#include "engine/physics/physics_wheel.h"

#include <algorithm>
#include <numbers>

#include "engine/physics/physics_body.h"

namespace eng {

PhysicsWheel::PhysicsWheel(PhysicsBody& body, const WheelSettings& settings)
    : body_(&body), settings_(settings), extension_(settings.suspensionDistance) {
    settings_.rotation = glm::normalize(settings_.rotation);
}

void PhysicsWheel::setLocalPose(Vec3 position, Quat rotation) {
    settings_.position = position;
    settings_.rotation = glm::normalize(rotation);
}

void PhysicsWheel::setMotorTorque(float newtonMetres) {
    if (newtonMetres != motorTorque_) wakeRequest_ = true;
    motorTorque_ = newtonMetres;
}

void PhysicsWheel::setBrakeTorque(float newtonMetres) {
    if (newtonMetres != brakeTorque_) wakeRequest_ = true;
    brakeTorque_ = std::max(0.0f, newtonMetres);
}

void PhysicsWheel::setSteerAngle(float degrees) {
    if (degrees != steerAngle_) wakeRequest_ = true;
    steerAngle_ = degrees;
}

// Drops contact and the tyre and brake impulses so that they can't warm-start a later step, and
// lets the strut hang at full length. The spin is kept.
void PhysicsWheel::setEnabled(bool enabled) {
    if (enabled == settings_.enabled) return;
    settings_.enabled = enabled;
    wakeRequest_ = true;
    if (!enabled) {
        grounded_ = false;
        extension_ = settings_.suspensionDistance;
        forwardImpulse_ = sideImpulse_ = brakeImpulse_ = 0.0f;
    }
}

bool PhysicsWheel::takeWakeRequest() {
    const bool request = wakeRequest_;
    wakeRequest_ = false;
    return request;
}

// Solid disc, half m r squared: 20 kg at 0.5 m gives 2.5. The floor keeps it above zero for a
// massless wheel.
float PhysicsWheel::spinInertia() const {
    return std::max(0.5f * settings_.mass * settings_.radius * settings_.radius, 1e-4f);
}

float PhysicsWheel::rpm() const { return spin_ * 60.0f / (2.0f * std::numbers::pi_v<float>); }

Vec3 PhysicsWheel::mountPosition() const { return body_->transformPoint(settings_.position); }

Vec3 PhysicsWheel::worldPosition() const {
    const Quat frame = body_->rotation() * settings_.rotation;
    return mountPosition() - frame * Vec3(0.0f, extension_, 0.0f);
}

// Applied right to left: spin about the axle, then steer about the strut's up axis, then the mount
// and body. Swapping the first two would tilt the steering axis as the wheel rolls.
Quat PhysicsWheel::worldRotation() const {
    const Quat frame = body_->rotation() * settings_.rotation;
    const Quat steer = glm::angleAxis(glm::radians(steerAngle_), Vec3(0.0f, 1.0f, 0.0f));
    const Quat spin = glm::angleAxis(spinAngle_, Vec3(1.0f, 0.0f, 0.0f));
    return frame * steer * spin;
}

}  // namespace eng
