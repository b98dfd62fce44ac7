#pragma once
// A joint between two bodies, or between a body and the world, created by
// PhysicsWorld::createJoint. Destroyed with either body.
#include <memory>

#include "engine/core/math.h"
#include "engine/physics/joint_settings.h"

class btTypedConstraint;

namespace eng {

class PhysicsBody;

class PhysicsJoint {
public:
    ~PhysicsJoint();
    PhysicsJoint(const PhysicsJoint&) = delete;
    PhysicsJoint& operator=(const PhysicsJoint&) = delete;

    JointType type() const { return settings_.type; }
    PhysicsBody& bodyA() const { return *settings_.bodyA; }
    PhysicsBody* tryBodyB() const { return settings_.bodyB; }
    void* userData() const { return settings_.userData; }

    // Hinge: angle of B against A about the axis, in degrees, and its limits.
    float hingeAngle() const;
    void setHingeLimits(bool useLimits, float lowerDegrees, float upperDegrees);

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;
    explicit PhysicsJoint(const JointSettings& settings);

    void create();
    void refreshFrames();  // after a centre of mass moved

    JointSettings settings_;
    Vec3 anchorB_{0.0f};               // anchor in B's object space (world space without B)
    Quat frameRotationA_ = identityRotation();  // joint axes in A's object space
    Quat frameRotationB_ = identityRotation();
    std::unique_ptr<btTypedConstraint> constraint_;
};

}  // namespace eng
