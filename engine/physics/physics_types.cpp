/*
 * Tells the registry which physics components exist, under what names, and which data members
 * their named fields bind to. registerPhysicsTypes goes through the types once on the shared
 * Registry instance. Box, sphere, capsule and mesh colliders and the 3D joints first send their
 * new builder through colliderFields or jointFields for the base-class fields, then chain on their
 * own. The strings are the names content uses, so changing one cuts off content written with the
 * old name.
 */
#include "engine/physics/physics_types.h"

#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/friction_curve.h"
#include "engine/physics/joints.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/physics/trigger_event.h"
#include "engine/physics/wheel_collider.h"

namespace eng {
namespace {

// T is the concrete collider while the member pointers name Collider, so T must derive from it.
// Keeping T in the return type lets the caller go on with fields that only the concrete type has.
template <class T>
Registry::ComponentBuilder<T> colliderFields(Registry::ComponentBuilder<T> b) {
    b.field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center)
        .field("friction", &Collider::friction)
        .field("bounce", &Collider::bounce);
    return b;
}

// Same pattern for the 3D joints. The 2D joints bind members of their own classes instead of
// Joint's, so they list everything themselves.
template <class T>
Registry::ComponentBuilder<T> jointFields(Registry::ComponentBuilder<T> b) {
    b.field("connectedBody", &Joint::connectedBody)
        .field("anchor", &Joint::anchor)
        .field("axis", &Joint::axis)
        .field("enableCollision", &Joint::enableCollision);
    return b;
}

}  // namespace

void registerPhysicsTypes() {
    Registry& r = Registry::instance();
    // A record takes no name string: a curve is a value held in a wheel's settings, not a
    // component on an object.
    r.record<FrictionCurve>()
        .field("extremumSlip", &FrictionCurve::extremumSlip)
        .field("extremumValue", &FrictionCurve::extremumValue)
        .field("asymptoteSlip", &FrictionCurve::asymptoteSlip)
        .field("asymptoteValue", &FrictionCurve::asymptoteValue)
        .field("stiffness", &FrictionCurve::stiffness);

    // The registered names leave out the members' trailing underscore. A write through such a
    // member pointer runs no setter, so by itself it does not reach a body already being
    // simulated. wakeUp and sleep are member functions to call, hence operations and not fields.
    r.component<RigidBody>("RigidBody")
        .field("mass", &RigidBody::mass_)
        .field("drag", &RigidBody::drag_)
        .field("angularDrag", &RigidBody::angularDrag_)
        .field("maxAngularVelocity", &RigidBody::maxAngularVelocity_)
        .field("useGravity", &RigidBody::useGravity_)
        .field("isKinematic", &RigidBody::isKinematic_)
        .field("constraints", &RigidBody::constraints_)
        .field("centerOfMass", &RigidBody::centerOfMass_)
        .field("canSleep", &RigidBody::canSleep_)
        .field("continuous", &RigidBody::continuous_)
        .field("staticContacts", &RigidBody::staticContacts_)
        .operation("wakeUp", &RigidBody::wakeUp)
        .operation("sleep", &RigidBody::sleep);

    colliderFields(r.component<BoxCollider>("BoxCollider")).field("size", &BoxCollider::size);
    colliderFields(r.component<SphereCollider>("SphereCollider")).field("radius", &SphereCollider::radius);
    colliderFields(r.component<CapsuleCollider>("CapsuleCollider"))
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height);
    colliderFields(r.component<MeshCollider>("MeshCollider"))
        .field("vertices", &MeshCollider::vertices)
        .field("indices", &MeshCollider::indices)
        .field("convex", &MeshCollider::convex);

    r.component<TriggerEvent>("TriggerEvent")
        .field("rootName", &TriggerEvent::rootName)
        .field("onlyFirst", &TriggerEvent::onlyFirst)
        .field("onEnter", &TriggerEvent::onEnter);

    // The wheel does not go through colliderFields: it binds its own center_ and has two friction
    // fields, forward and sideways, in place of one. Motor, brake and steer inputs are fields too,
    // so content can name them like any other value.
    r.component<WheelCollider>("WheelCollider")
        .field("center", &WheelCollider::center_)
        .field("radius", &WheelCollider::radius_)
        .field("mass", &WheelCollider::mass_)
        .field("suspensionDistance", &WheelCollider::suspensionDistance_)
        .field("spring", &WheelCollider::spring_)
        .field("damper", &WheelCollider::damper_)
        .field("targetPosition", &WheelCollider::targetPosition_)
        .field("forwardFriction", &WheelCollider::forwardFriction_)
        .field("sidewaysFriction", &WheelCollider::sidewaysFriction_)
        .field("wheelDampingRate", &WheelCollider::wheelDampingRate_)
        .field("motorTorque", &WheelCollider::motorTorque_)
        .field("brakeTorque", &WheelCollider::brakeTorque_)
        .field("steerAngle", &WheelCollider::steerAngle_);

    jointFields(r.component<HingeJoint>("HingeJoint"))
        .field("useLimits", &HingeJoint::useLimits)
        .field("minAngle", &HingeJoint::minAngle)
        .field("maxAngle", &HingeJoint::maxAngle);
    // A fixed joint adds nothing to the four shared fields, so the returned builder is dropped.
    jointFields(r.component<FixedJoint>("FixedJoint"));
    jointFields(r.component<SpringJoint>("SpringJoint"))
        .field("spring", &SpringJoint::spring)
        .field("damper", &SpringJoint::damper);
    jointFields(r.component<ConeTwistJoint>("ConeTwistJoint"))
        .field("swingLimit1", &ConeTwistJoint::swingLimit1)
        .field("swingLimit2", &ConeTwistJoint::swingLimit2)
        .field("twistLimit", &ConeTwistJoint::twistLimit);

    r.component<RigidBody2D>("RigidBody2D")
        .field("mass", &RigidBody2D::mass)
        .field("gravityScale", &RigidBody2D::gravityScale)
        .field("isKinematic", &RigidBody2D::isKinematic)
        .field("drag", &RigidBody2D::drag)
        .field("angularDrag", &RigidBody2D::angularDrag)
        .field("fixedRotation", &RigidBody2D::fixedRotation);
    // isTrigger and offset belong to Collider2D. They are written out because this is the one 2D
    // collider registered here; a second one would have to repeat them or share a helper.
    r.component<BoxCollider2D>("BoxCollider2D")
        .field("isTrigger", &Collider2D::isTrigger)
        .field("offset", &Collider2D::offset)
        .field("size", &BoxCollider2D::size);
    r.component<SpringJoint2D>("SpringJoint2D")
        .field("connectedBody", &SpringJoint2D::connectedBody)
        .field("anchor", &SpringJoint2D::anchor)
        .field("connectedAnchor", &SpringJoint2D::connectedAnchor)
        .field("distance", &SpringJoint2D::distance)
        .field("stiffness", &SpringJoint2D::stiffness)
        .field("damping", &SpringJoint2D::damping)
        .field("enableCollision", &SpringJoint2D::enableCollision);
    // Unlike the 2D spring, the hinge registers no connectedAnchor.
    r.component<HingeJoint2D>("HingeJoint2D")
        .field("connectedBody", &HingeJoint2D::connectedBody)
        .field("anchor", &HingeJoint2D::anchor)
        .field("useLimits", &HingeJoint2D::useLimits)
        .field("lowerAngle", &HingeJoint2D::lowerAngle)
        .field("upperAngle", &HingeJoint2D::upperAngle)
        .field("useMotor", &HingeJoint2D::useMotor)
        .field("motorSpeed", &HingeJoint2D::motorSpeed)
        .field("maxMotorTorque", &HingeJoint2D::maxMotorTorque)
        .field("enableCollision", &HingeJoint2D::enableCollision);
}

}  // namespace eng
