#pragma once
// Joint components: join the rigid body of their object to `connectedBody`, or to the world
// where the anchor is when the joint forms. A joint forms at the first physics step at which
// both bodies exist, and breaks off when either body goes.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/joint_settings.h"

namespace eng {

class PhysicsJoint;
class PhysicsSystem;
class RigidBody;

class Joint : public Component {
public:
    Joint() = default;
    Joint(const Joint& other);   // a copy forms its own joint

    Ref<RigidBody> connectedBody;   // null: the world
    Vec3 anchor{0.0f};              // metres, in the object's space
    Vec3 axis{1.0f, 0.0f, 0.0f};    // in the object's space: hinge axis, cone-twist twist axis
    bool enableCollision = false;   // whether the two joined bodies still collide

    PhysicsJoint* tryJoint() const { return joint_; }

    void awake() override;
    void onDestroy() override;

protected:
    virtual JointSettings describe() const = 0;

private:
    friend class PhysicsSystem;
    PhysicsJoint* joint_ = nullptr;
    RigidBody* body_ = nullptr;
    RigidBody* connected_ = nullptr;
    bool registered_ = false;
};

class HingeJoint : public Joint {
public:
    bool useLimits = false;
    float minAngle = -45.0f;   // degrees
    float maxAngle = 45.0f;    // degrees
    float angle() const;       // degrees, of the connected body against this one

protected:
    JointSettings describe() const override;
};

class FixedJoint : public Joint {
protected:
    JointSettings describe() const override;
};

class SpringJoint : public Joint {
public:
    float spring = 100.0f;     // N/m
    float damper = 1.0f;       // N·s/m

protected:
    JointSettings describe() const override;
};

// A ball joint with its swing held in a cone and its twist limited: shoulders, hips, necks.
class ConeTwistJoint : public Joint {
public:
    float swingLimit1 = 45.0f;  // degrees
    float swingLimit2 = 45.0f;  // degrees
    float twistLimit = 30.0f;   // degrees, either way

protected:
    JointSettings describe() const override;
};

}  // namespace eng
