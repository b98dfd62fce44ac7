// The parts of the fixed step that belong to one body: kinematic moves, drag, the accumulated
// forces, rotation freezes and the angular speed cap.
#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_bridge.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_wheel.h"
#include "engine/physics/physics_world.h"

namespace eng {
namespace {

constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};
constexpr float kMinLockAxis = 0.05f;  // below this an attitude is undefined (axis points straight up)

Vec3 capped(Vec3 w, float maxSpeed) {
    const float speed2 = glm::dot(w, w);
    if (speed2 <= maxSpeed * maxSpeed || speed2 == 0.0f) return w;
    return w * (maxSpeed / std::sqrt(speed2));
}

}  // namespace

void PhysicsBody::computeLocks() {
    lockCount_ = 0;
    if (!hasAny(constraints_, Constraints::FreezeRotation)) return;
    const Quat r = rotation();
    Vec3 candidates[3] = {Vec3(0.0f), Vec3(0.0f), Vec3(0.0f)};
    int count = 0;
    // Pitch turns the z axis out of the horizontal plane, roll the x axis, heading is about up.
    if (hasAny(constraints_, Constraints::FreezeRotationX)) candidates[count++] = glm::cross(r * Vec3(0, 0, 1), kWorldUp);
    if (hasAny(constraints_, Constraints::FreezeRotationY)) candidates[count++] = kWorldUp;
    if (hasAny(constraints_, Constraints::FreezeRotationZ)) candidates[count++] = glm::cross(r * Vec3(1, 0, 0), kWorldUp);
    for (int i = 0; i < count; ++i) {
        Vec3 a = candidates[i];
        if (glm::length(a) < kMinLockAxis) continue;
        for (int j = 0; j < lockCount_; ++j) a -= glm::dot(a, lockAxes_[j]) * lockAxes_[j];
        const float length = glm::length(a);
        if (length < 1e-3f) continue;
        lockAxes_[lockCount_++] = a / length;
    }
    if (lockCount_ == 0) return;
    // The locked axes get infinite inertia: P * I^-1 * P with P projecting them out.
    glm::mat3 p(1.0f);
    for (int j = 0; j < lockCount_; ++j) p -= glm::outerProduct(lockAxes_[j], lockAxes_[j]);
    invInertiaWorld_ = p * invInertiaWorld_ * p;
}

Vec3 PhysicsBody::projectLocked(Vec3 angular) const {
    for (int j = 0; j < lockCount_; ++j) angular -= glm::dot(angular, lockAxes_[j]) * lockAxes_[j];
    return angular;
}

void PhysicsBody::beginStep(float dt) {
    simulatedThisStep_ = false;
    if (!active_) return;
    if (movePositionPending_ || moveRotationPending_) {
        const Vec3 position = movePositionPending_ ? moveTargetPosition_ : this->position();
        const Quat rotation = moveRotationPending_ ? moveTargetRotation_ : this->rotation();
        movePositionPending_ = moveRotationPending_ = false;
        if (type_ == BodyType::Kinematic)  // Bullet derives the velocity from the change: what it meets gets pushed
            rigid_->setWorldTransform(bullet::toBt(position + rotation * centerOfMass_, rotation));
        else
            setPose(position, rotation);
    }
    if (type_ == BodyType::Kinematic) return;
    bool wake = forcesPending_;
    for (PhysicsWheel* wheel : wheels_) wake = wheel->takeWakeRequest() || wake;
    if (isSleeping()) {
        if (!wake) {
            stepVelocity_ = Vec3(0.0f);
            stepAngularVelocity_ = Vec3(0.0f);
            return;
        }
        wakeUp();
    }
    simulatedThisStep_ = true;
    invMass_ = 1.0f / mass_;
    linearFactor_ = bullet::toVec3(rigid_->getLinearFactor());
    invInertiaWorld_ = bullet::toMat3(rigid_->getInvInertiaTensorWorld());
    computeLocks();

    Vec3 v = velocity() * std::max(0.0f, 1.0f - drag_ * dt);
    Vec3 w = angularVelocity() * std::max(0.0f, 1.0f - angularDrag_ * dt);
    if (forcesPending_) {
        v += (linearImpulse_ * invMass_ + linearVelocityChange_) * linearFactor_;
        w += invInertiaWorld_ * angularImpulse_ + projectLocked(angularVelocityChange_);
        linearImpulse_ = linearVelocityChange_ = angularImpulse_ = angularVelocityChange_ = Vec3(0.0f);
        forcesPending_ = false;
    }
    rigid_->setLinearVelocity(bullet::toBt(v));
    rigid_->setAngularVelocity(bullet::toBt(projectLocked(w)));
}

void PhysicsBody::finishStep() {
    if (!simulatedThisStep_) return;
    const Vec3 w = capped(projectLocked(angularVelocity()), maxAngularVelocity_);
    rigid_->setAngularVelocity(bullet::toBt(w));
    stepVelocity_ = velocity();
    stepAngularVelocity_ = w;
}

void PhysicsBody::afterStep() {
    if (!active_) return;
    if (type_ == BodyType::Kinematic) {
        stepVelocity_ = velocity();
        stepAngularVelocity_ = angularVelocity();
        return;
    }
    if (!simulatedThisStep_ || isSleeping()) return;
    // Contacts may have added spin about a locked axis or past the cap: take it out again and
    // turn the body back to the attitude its freezes keep.
    invInertiaWorld_ = bullet::toMat3(rigid_->getInvInertiaTensorWorld());
    computeLocks();
    rigid_->setAngularVelocity(bullet::toBt(capped(projectLocked(angularVelocity()), maxAngularVelocity_)));
    if (!hasAny(constraints_, Constraints::FreezeRotationX | Constraints::FreezeRotationZ)) return;

    Quat r = rotation();
    const auto keep = [&](Vec3 localAxis, float keptTilt) {
        const Vec3 axis = r * localAxis;
        const Vec3 hinge = glm::cross(axis, kWorldUp);
        const float length = glm::length(hinge);
        if (length < kMinLockAxis) return;
        const float error = std::asin(std::clamp(keptTilt, -1.0f, 1.0f)) - std::asin(std::clamp(axis.y, -1.0f, 1.0f));
        if (std::fabs(error) < 1e-6f) return;
        r = glm::normalize(glm::angleAxis(error, hinge / length) * r);
    };
    if (hasAny(constraints_, Constraints::FreezeRotationZ)) keep(Vec3(1, 0, 0), keptRollTilt_);
    if (hasAny(constraints_, Constraints::FreezeRotationX)) keep(Vec3(0, 0, 1), keptPitchTilt_);
    btTransform t = rigid_->getWorldTransform();
    t.setRotation(bullet::toBt(r));
    rigid_->setCenterOfMassTransform(t);
}

}  // namespace eng
