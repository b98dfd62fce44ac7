/*
 * Builds Bullet constraints from joint settings and keeps them registered in body A's world. The
 * constructor works out matching frames on both bodies from their poses at that moment, then
 * create turns the stored frames into a constraint. refreshFrames repeats only that second stage,
 * so a rebuilt joint keeps its original attachment points. Frames are stored relative to object
 * origins and shifted to the centre of mass when handed to Bullet.
 */
#include "engine/physics/physics_joint.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/physics/bullet_bridge.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"

namespace eng {
namespace {

// A rotation taking `from` (a unit axis) onto `to`.
Quat rotationBetween(Vec3 from, Vec3 to) {
    const float d = glm::dot(from, to);
    if (d > 0.999999f) return identityRotation();
    // Opposite axes leave the cross product at zero, so any perpendicular axis serves for the half
    // turn. Crossing with x fails when `from` is x itself, as for cone-twists, and y takes over.
    if (d < -0.999999f) {
        Vec3 side = glm::cross(Vec3(1, 0, 0), from);
        if (glm::length(side) < 1e-3f) side = glm::cross(Vec3(0, 1, 0), from);
        return glm::angleAxis(std::numbers::pi_v<float>, glm::normalize(side));
    }
    // Normalizing (1 + cos, sin · axis) gives the half-angle quaternion: x onto y is (1; 0, 0, 1),
    // which becomes 90° about z.
    return glm::normalize(Quat(1.0f + d, glm::cross(from, to)));
}

// Static bodies have no rigid body of their own, so they share Bullet's fixed body with joints
// that have no body B.
btRigidBody& rigidOf(PhysicsBody* body) {
    if (!body || body->type() == BodyType::Static) return btTypedConstraint::getFixedBody();
    return *BodyAccess::rigid(*body);
}

// Object-space frame to the centre-of-mass frame Bullet uses.
btTransform comFrame(const PhysicsBody* body, Vec3 anchor, Quat rotation) {
    const Vec3 com = body && body->type() != BodyType::Static ? body->centerOfMass() : Vec3(0.0f);
    if (body && body->type() == BodyType::Static)  // static bodies stand in Bullet's fixed body at the origin
        return bullet::toBt(body->transformPoint(anchor), body->rotation() * rotation);
    // An anchor at height 1 with the centre of mass at 0.25 lies at 0.75 in Bullet's frame. The
    // rotation is unchanged because both frames share axes.
    return bullet::toBt(anchor - com, rotation);
}

}  // namespace

PhysicsJoint::PhysicsJoint(const JointSettings& settings) : settings_(settings) {
    // Body A supplies the world and a real rigid body, so it can be neither null nor static.
    if (!settings_.bodyA || settings_.bodyA->type() == BodyType::Static)
        throw std::invalid_argument("physics: a joint needs a moving body A");
    const Vec3 axis = glm::length(settings_.axis) > 1e-6f ? glm::normalize(settings_.axis) : Vec3(1, 0, 0);
    // Hinges turn about the frame's z axis; cone-twists twist about its x axis.
    const Vec3 frameAxis = settings_.type == JointType::Hinge ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
    frameRotationA_ = rotationBetween(frameAxis, axis);
    const Vec3 anchorWorld = settings_.bodyA->transformPoint(settings_.anchor);
    const Quat frameWorld = settings_.bodyA->rotation() * frameRotationA_;
    // Both frames describe the same world point and orientation now, so the joint starts without
    // error to correct. With no body B, the frame is kept in world space.
    if (settings_.bodyB) {
        const Quat inverseB = glm::inverse(settings_.bodyB->rotation());
        anchorB_ = inverseB * (anchorWorld - settings_.bodyB->position());
        frameRotationB_ = inverseB * frameWorld;
    } else {
        anchorB_ = anchorWorld;
        frameRotationB_ = frameWorld;
    }
    create();
}

// The world holds a plain pointer, so the constraint leaves it before being freed. Body A and its
// world must therefore outlive the joint.
PhysicsJoint::~PhysicsJoint() {
    if (constraint_) settings_.bodyA->world().bullet().removeConstraint(constraint_.get());
}

void PhysicsJoint::create() {
    btRigidBody& a = rigidOf(settings_.bodyA);
    btRigidBody& b = rigidOf(settings_.bodyB);
    const btTransform frameA = comFrame(settings_.bodyA, settings_.anchor, frameRotationA_);
    const btTransform frameB = settings_.bodyB ? comFrame(settings_.bodyB, anchorB_, frameRotationB_)
                                               : bullet::toBt(anchorB_, frameRotationB_);
    switch (settings_.type) {
    case JointType::Hinge: {
        // The final argument makes frame A the reference, which decides the sign of the measured
        // angle.
        auto hinge = std::make_unique<btHingeConstraint>(a, b, frameA, frameB, true);
        if (settings_.useLimits)
            hinge->setLimit(glm::radians(settings_.lowerAngle), glm::radians(settings_.upperAngle));
        constraint_ = std::move(hinge);
        break;
    }
    case JointType::ConeTwist: {
        auto cone = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
        cone->setLimit(glm::radians(settings_.swingLimit1), glm::radians(settings_.swingLimit2),
                       glm::radians(settings_.twistLimit));
        constraint_ = std::move(cone);
        break;
    }
    case JointType::Fixed:
        constraint_ = std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
        break;
    case JointType::Spring: {
        auto spring = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB);
        spring->setLinearLowerLimit(btVector3(1, 1, 1));   // lower above upper: free, the spring holds it
        spring->setLinearUpperLimit(btVector3(-1, -1, -1));
        spring->setAngularLowerLimit(btVector3(1, 1, 1));
        spring->setAngularUpperLimit(btVector3(-1, -1, -1));
        for (int i = 0; i < 3; ++i) {
            spring->enableSpring(i, true);
            spring->setStiffness(i, settings_.spring);
            spring->setDamping(i, settings_.damper);
        }
        // The relative pose of the bodies at this call becomes the spring's rest pose.
        spring->setEquilibriumPoint();
        constraint_ = std::move(spring);
        break;
    }
    }
    // Bullet's flag disables collisions between the linked bodies, hence the negation.
    settings_.bodyA->world().bullet().addConstraint(constraint_.get(), !settings_.collideConnected);
    a.activate(true);
    // The fixed body is shared and never simulated, so only a real body B is woken.
    if (&b != &btTypedConstraint::getFixedBody()) b.activate(true);
}

// Bullet's frames include the centre of mass and a static body's pose as they were at creation, so
// a change in either needs a new constraint. The old one leaves the world before it is freed.
void PhysicsJoint::refreshFrames() {
    if (!constraint_) return;
    settings_.bodyA->world().bullet().removeConstraint(constraint_.get());
    constraint_.reset();
    create();
}

float PhysicsJoint::hingeAngle() const {
    if (settings_.type != JointType::Hinge) return 0.0f;
    return glm::degrees(static_cast<btHingeConstraint*>(constraint_.get())->getHingeAngle());
}

// The limits are stored as well as applied, so that a later refreshFrames rebuilds the hinge with
// them. Other joint types ignore the call.
void PhysicsJoint::setHingeLimits(bool useLimits, float lowerDegrees, float upperDegrees) {
    if (settings_.type != JointType::Hinge) return;
    settings_.useLimits = useLimits;
    settings_.lowerAngle = lowerDegrees;
    settings_.upperAngle = upperDegrees;
    auto* hinge = static_cast<btHingeConstraint*>(constraint_.get());
    if (useLimits)
        hinge->setLimit(glm::radians(lowerDegrees), glm::radians(upperDegrees));
    else
        hinge->setLimit(1.0f, -1.0f);  // lower above upper: free
    // A sleeping body would not respond to the new limits until something else woke it.
    settings_.bodyA->wakeUp();
}

}  // namespace eng
