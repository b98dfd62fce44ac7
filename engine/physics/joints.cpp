/*
 * Ties joint components to the physics system: awake() registers the joint, onDestroy() takes it
 * out again, and the describe() overrides translate each component's own fields into
 * JointSettings. They leave bodies, anchor, axis and collideConnected at their defaults.
 */
#include "engine/physics/joints.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_joint.h"
#include "engine/physics/physics_system.h"

namespace eng {

// Copies the settings but not joint_, body_, connected_ or registered_, so the copy never shares
// the original's physics joint.
Joint::Joint(const Joint& other)
    : Component(other),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      axis(other.axis),
      enableCollision(other.enableCollision) {}

void Joint::awake() { world().system<PhysicsSystem>().addJoint(*this); }

void Joint::onDestroy() {
    // Does nothing when the world has no physics system.
    if (auto* system = world().trySystem<PhysicsSystem>()) system->removeJoint(*this);
}

// Reads 0 while no physics joint exists.
float HingeJoint::angle() const { return tryJoint() ? tryJoint()->hingeAngle() : 0.0f; }

JointSettings HingeJoint::describe() const {
    JointSettings s;
    s.type = JointType::Hinge;
    s.useLimits = useLimits;
    s.lowerAngle = minAngle;
    s.upperAngle = maxAngle;
    return s;
}

JointSettings FixedJoint::describe() const {
    JointSettings s;
    s.type = JointType::Fixed;
    return s;
}

JointSettings SpringJoint::describe() const {
    JointSettings s;
    s.type = JointType::Spring;
    s.spring = spring;
    s.damper = damper;
    return s;
}

JointSettings ConeTwistJoint::describe() const {
    JointSettings s;
    s.type = JointType::ConeTwist;
    s.swingLimit1 = swingLimit1;
    s.swingLimit2 = swingLimit2;
    s.twistLimit = twistLimit;
    return s;
}

}  // namespace eng
