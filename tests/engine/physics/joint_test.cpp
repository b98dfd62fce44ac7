// Joints: hinge limits, welds, springs, cone-twist swing limits.
#include <gtest/gtest.h>

#include "engine/physics/physics_joint.h"
#include "physics_scene.h"

namespace eng {
namespace {

// The world owns the body, so the reference holds until the body or the world is destroyed.
// Sleeping is off so that a slow swing is not cut short, and angular drag lets swings die down
// within the test.
PhysicsBody& addBar(PhysicsWorld& world, Vec3 at, Vec3 size, float mass = 2.0f) {
    BodySettings s;
    s.position = at;
    s.mass = mass;
    s.canSleep = false;
    s.angularDrag = 0.5f;
    PhysicsBody& body = world.createBody(s);
    ShapeSettings box;
    box.size = size;
    body.createShape(box);
    return body;
}

TEST(Joints, HingedBarSwingsDownToItsLimitAndStaysOnTheAnchor) {
    PhysicsWorld world;
    PhysicsBody& bar = addBar(world, Vec3(1.0f, 5.0f, 0.0f), Vec3(2.0f, 0.2f, 0.2f));
    JointSettings hinge;
    hinge.type = JointType::Hinge;
    // No second body is given, so the bar is hinged to a fixed point in the world.
    hinge.bodyA = &bar;
    hinge.anchor = Vec3(-1.0f, 0.0f, 0.0f);  // the left end, at the world point (0, 5, 0)
    hinge.axis = Vec3(0.0f, 0.0f, 1.0f);
    hinge.useLimits = true;
    hinge.lowerAngle = -40.0f;
    hinge.upperAngle = 40.0f;
    PhysicsJoint& joint = world.createJoint(hinge);
    test::run(world, test::stepsFor(4.0f));
    EXPECT_NEAR(glm::length(bar.transformPoint(Vec3(-1.0f, 0.0f, 0.0f)) - Vec3(0.0f, 5.0f, 0.0f)), 0.0f, 0.01f);
    // Unit vector from the hinge to the free end. The sine of the droop is -y, so at the 40 degree
    // limit y is about -0.64.
    const Vec3 along = bar.rotation() * Vec3(1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(glm::degrees(std::asin(-along.y)), 40.0f, 1.5f) << "hangs at the limit, not straight down";
    EXPECT_NEAR(std::fabs(joint.hingeAngle()), 40.0f, 1.5f);
    // Frees the hinge while it runs. The bar then swings past the vertical, so the loop keeps the
    // lowest y seen; -1 would be straight down.
    joint.setHingeLimits(false, 0.0f, 0.0f);
    float lowest = 0.0f;
    for (int i = 0; i < test::stepsFor(3.0f); ++i) {
        world.step();
        lowest = std::min(lowest, (bar.rotation() * Vec3(1.0f, 0.0f, 0.0f)).y);
    }
    EXPECT_LT(lowest, -0.99f) << "free, it swings down through the vertical";
}

TEST(Joints, WeldedBodiesFallAsOne) {
    PhysicsWorld world;
    test::addGround(world);
    PhysicsBody& a = addBar(world, Vec3(0.0f, 3.0f, 0.0f), Vec3(1.0f));
    PhysicsBody& b = addBar(world, Vec3(1.5f, 3.5f, 0.0f), Vec3(1.0f));
    JointSettings weld;
    weld.type = JointType::Fixed;
    weld.bodyA = &a;
    weld.bodyB = &b;
    world.createJoint(weld);
    // The offset is taken in the first body's own frame. In world space it would change as the
    // pair tumbles, even with a perfect weld.
    const Vec3 offset = glm::inverse(a.rotation()) * (b.position() - a.position());
    // Only one body is twisted, so the weld has to carry the turn over to the other.
    a.addTorque(Vec3(0.0f, 0.0f, 3.0f), ForceMode::Impulse);
    test::run(world, test::stepsFor(3.0f));
    const Vec3 now = glm::inverse(a.rotation()) * (b.position() - a.position());
    EXPECT_NEAR(glm::length(now - offset), 0.0f, 0.02f);
    EXPECT_LT(a.position().y, 2.0f) << "they did fall";
}

TEST(Joints, SpringHoldsAWeightAtItsStretch) {
    PhysicsWorld world;
    PhysicsBody& weight = addBar(world, Vec3(0.0f, 2.0f, 0.0f), Vec3(0.5f), 5.0f);
    JointSettings spring;
    spring.type = JointType::Spring;
    spring.bodyA = &weight;
    spring.spring = 500.0f;
    spring.damper = 40.0f;
    world.createJoint(spring);
    test::run(world, test::stepsFor(6.0f));
    // The spring is at rest where it was created, at y = 2. The weight stretches it by m * g / k =
    // 49.05 / 500 = 0.098 m; the damper affects how fast it settles, not where.
    EXPECT_NEAR(weight.position().y, 2.0f - 5.0f * 9.81f / 500.0f, 0.01f);
}

TEST(Joints, ConeTwistKeepsTheSwingInsideItsCone) {
    PhysicsWorld world(test::weightless());
    PhysicsBody& arm = addBar(world, Vec3(1.0f, 0.0f, 0.0f), Vec3(2.0f, 0.3f, 0.3f));
    JointSettings shoulder;
    shoulder.type = JointType::ConeTwist;
    shoulder.bodyA = &arm;
    shoulder.anchor = Vec3(-1.0f, 0.0f, 0.0f);
    shoulder.axis = Vec3(1.0f, 0.0f, 0.0f);
    shoulder.swingLimit1 = 30.0f;
    shoulder.swingLimit2 = 30.0f;
    world.createJoint(shoulder);
    float widest = 0.0f;
    // Struck at the free end, across the arm and along y and z together, so that both swing limits
    // come into play.
    arm.addForceAtPosition(Vec3(0.0f, 6.0f, 4.0f), arm.transformPoint(Vec3(1.0f, 0.0f, 0.0f)), ForceMode::Impulse);
    for (int i = 0; i < 150; ++i) {
        world.step();
        const Vec3 along = arm.rotation() * Vec3(1.0f, 0.0f, 0.0f);
        // Angle between the arm and its starting direction, world x. The clamp is needed because
        // rounding can push along.x just past 1, where acos gives NaN.
        widest = std::max(widest, glm::degrees(std::acos(std::clamp(along.x, -1.0f, 1.0f))));
    }
    // The lower bound rules out a joint that is simply locked; the upper one allows 3 degrees of
    // give over the 30 degree cone.
    EXPECT_GT(widest, 20.0f) << "it was pushed out to the cone";
    EXPECT_LT(widest, 33.0f);
}

TEST(Joints, DestroyingABodyTakesItsJointsAlong) {
    PhysicsWorld world;
    PhysicsBody& a = addBar(world, Vec3(0.0f, 3.0f, 0.0f), Vec3(1.0f));
    PhysicsBody& b = addBar(world, Vec3(1.5f, 3.0f, 0.0f), Vec3(1.0f));
    JointSettings weld;
    weld.type = JointType::Fixed;
    weld.bodyA = &a;
    weld.bodyB = &b;
    world.createJoint(weld);
    // The reference b is dead from here on. The steps that follow would fail if the weld were
    // still solved against the destroyed body.
    world.destroyBody(b);
    test::run(world, 10);
    EXPECT_LT(a.position().y, 3.0f);
    EXPECT_EQ(world.bodies().size(), 1u);
}

}  // namespace
}  // namespace eng
