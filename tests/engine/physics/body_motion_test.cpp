// Rigid-body motion: force modes, accumulation, drag, angular cap, rotation freezes, centre of mass.
#include <gtest/gtest.h>

#include "physics_scene.h"

namespace eng {
namespace {

using test::kStep;

// Angular drag and sleeping are switched off so that a velocity changes only through what the test
// applies, and a slow body is not brought to rest behind its back.
BodySettings floating(float mass) {
    BodySettings s;
    s.mass = mass;
    s.angularDrag = 0.0f;
    s.canSleep = false;
    return s;
}

// Both routes give the same momentum. With a step of 0.02 s, 1000 N on 1000 kg adds 0.02 m/s a
// step, or 1 m/s after 50 steps; an impulse of 1000 gives 1000 / 1000 = 1 m/s at once.
TEST(BodyForces, ForceForFiftyStepsAndOneImpulseBothGiveOneMetrePerSecond) {
    PhysicsWorld world(test::weightless());
    PhysicsBody& pushed = world.createBody(floating(1000.0f));
    PhysicsBody& kicked = world.createBody(floating(1000.0f));
    kicked.addForce(Vec3(1000.0f, 0.0f, 0.0f), ForceMode::Impulse);
    world.step();
    EXPECT_NEAR(kicked.velocity().x, 1.0f, 1e-6f);
    pushed.addForce(Vec3(1000.0f, 0.0f, 0.0f));
    // A force lasts for one step and has to be added again. One call before the loop and 49 inside
    // it make 50 forces, used up by the 49 steps here and the one after the loop.
    for (int i = 1; i < 50; ++i) {
        world.step();
        pushed.addForce(Vec3(1000.0f, 0.0f, 0.0f));
    }
    world.step();
    // The tolerance is wider than for the impulse because 50 small additions gather rounding
    // error.
    EXPECT_NEAR(pushed.velocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(kicked.velocity().x, 1.0f, 1e-6f);
}

struct ModeCase {
    ForceMode mode;
    float expectedSpeed;  // after one step, 2 kg body, value 10
};

class ForceModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ForceModes, ScaleByStepAndMassAsDocumented) {
    PhysicsWorld world(test::weightless());
    PhysicsBody& body = world.createBody(floating(2.0f));
    body.addForce(Vec3(0.0f, 0.0f, 10.0f), GetParam().mode);
    world.step();
    EXPECT_NEAR(body.velocity().z, GetParam().expectedSpeed, 1e-5f);
}

// With a step of 0.02 s and 2 kg the speeds are 0.1, 0.2, 5 and 10: Force uses both step and mass,
// Acceleration only the step, Impulse only the mass, VelocityChange neither.
INSTANTIATE_TEST_SUITE_P(All, ForceModes,
                         ::testing::Values(ModeCase{ForceMode::Force, 10.0f * kStep / 2.0f},
                                           ModeCase{ForceMode::Acceleration, 10.0f * kStep},
                                           ModeCase{ForceMode::Impulse, 10.0f / 2.0f},
                                           ModeCase{ForceMode::VelocityChange, 10.0f}));

TEST(BodyForces, ActOnlyInTheNextStepAndAccumulateUntilThen) {
    PhysicsWorld world(test::weightless());
    PhysicsBody& body = world.createBody(floating(1.0f));
    body.addForce(Vec3(1.0f, 0.0f, 0.0f), ForceMode::VelocityChange);  // e.g. from a frame handler
    body.addForce(Vec3(2.0f, 0.0f, 0.0f), ForceMode::VelocityChange);  // and from a step handler
    // addForce() only stores the change, so the velocity must still be exactly zero before the
    // step.
    EXPECT_EQ(body.velocity().x, 0.0f);
    world.step();
    EXPECT_NEAR(body.velocity().x, 3.0f, 1e-6f);
    world.step();
    world.step();
    // Two further steps add nothing, since the stored sum was used up by the first one.
    EXPECT_NEAR(body.velocity().x, 3.0f, 1e-6f);
    // The new velocity already moves the body in the step that applies it: three steps at 3 m/s
    // give 3 * 3 * 0.02 = 0.18 m, not two steps' worth.
    EXPECT_NEAR(body.position().x, 3.0f * 3.0f * kStep, 1e-5f);
}

TEST(BodyForces, RelativeForceUsesTheBodyAxes) {
    PhysicsWorld world(test::weightless());
    BodySettings s = floating(1.0f);
    s.rotation = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));  // forward now points along +x
    PhysicsBody& body = world.createBody(s);
    // The body's z axis points along world +x, so the push must show up in x; taken as a world
    // force it would show up in z.
    body.addRelativeForce(Vec3(0.0f, 0.0f, 2.0f), ForceMode::VelocityChange);
    world.step();
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-5f);
    EXPECT_NEAR(body.velocity().z, 0.0f, 1e-5f);
}

TEST(BodyForces, TorqueTurnsThroughTheInertia) {
    PhysicsWorld world(test::weightless());
    PhysicsBody& body = world.createBody(floating(6.0f));
    body.createShape(ShapeSettings{});  // 1 m cube of 6 kg: inertia 1 about every axis
    // The inertia of a cube is mass * side² / 6 = 1, so an impulse of 5 gives 5 rad/s, which is
    // below the default cap of 7.
    body.addTorque(Vec3(0.0f, 5.0f, 0.0f), ForceMode::Impulse);
    world.step();
    EXPECT_NEAR(body.angularVelocity().y, 5.0f, 1e-4f);
}

struct DragCase {
    float drag;
    int steps;
    float expected;  // of a start speed of 10
};

class Drag : public ::testing::TestWithParam<DragCase> {};

// Linear and angular drag get the same value, and the spin starts at half the speed (5 against
// 10), so one expected number serves both checks.
TEST_P(Drag, ScalesVelocityByOneMinusDragTimesStepEachStep) {
    PhysicsWorld world(test::weightless());
    BodySettings s = floating(1.0f);
    s.drag = GetParam().drag;
    s.angularDrag = GetParam().drag;
    s.velocity = Vec3(10.0f, 0.0f, 0.0f);
    s.angularVelocity = Vec3(0.0f, 5.0f, 0.0f);
    // Keeps the angular cap far above the starting spin, so that drag alone decides the result.
    s.maxAngularVelocity = 100.0f;
    PhysicsBody& body = world.createBody(s);
    test::run(world, GetParam().steps);
    EXPECT_NEAR(body.velocity().x, GetParam().expected, 1e-3f);
    EXPECT_NEAR(body.angularVelocity().y, GetParam().expected * 0.5f, 1e-3f);
}

// With a 0.02 s step, drag 1 keeps 0.98 of the speed per step and drag 10 keeps 0.8, so three
// steps leave 5.12. Drag 50 gives a factor of exactly 0. Drag 200 would give 1 - 4 = -3 and throw
// the body backwards, so the factor has to stop at 0.
INSTANTIATE_TEST_SUITE_P(All, Drag,
                         ::testing::Values(DragCase{0.0f, 10, 10.0f}, DragCase{1.0f, 1, 9.8f},
                                           DragCase{1.0f, 50, 10.0f * std::pow(0.98f, 50.0f)},
                                           DragCase{10.0f, 3, 10.0f * 0.8f * 0.8f * 0.8f},
                                           DragCase{50.0f, 1, 0.0f}, DragCase{200.0f, 1, 0.0f}));

TEST(BodyAngularCap, HoldsAgainstAHugeImpulse) {
    PhysicsWorld world(test::weightless());
    PhysicsBody& standard = world.createBody(floating(1.0f));
    BodySettings fast = floating(1.0f);
    fast.maxAngularVelocity = 20.0f;
    // Keeps the two 1 m cubes apart, so that no contact disturbs their spin.
    fast.position = Vec3(5.0f, 0.0f, 0.0f);
    PhysicsBody& quick = world.createBody(fast);
    for (PhysicsBody* body : {&standard, &quick}) {
        body->createShape(ShapeSettings{});
        // Uncapped, this would give about 15 million rad/s, as the inertia of a 1 kg cube is 1/6.
        body->addTorque(Vec3(1e6f, 2e6f, -1e6f), ForceMode::Impulse);
    }
    for (int i = 0; i < 5; ++i) {
        world.step();
        // 7 rad/s is the cap a body gets when none is set. The torque acts once and angular drag
        // is off, so the spin should stay at the cap through all five steps.
        EXPECT_NEAR(glm::length(standard.angularVelocity()), 7.0f, 1e-3f);
        EXPECT_NEAR(glm::length(quick.angularVelocity()), 20.0f, 1e-3f);
    }
}

// Roll as the tilt of the body's x axis out of the horizontal plane, in degrees.
float rollTilt(const PhysicsBody& body) {
    // The y part of the turned unit x axis is the sine of the tilt: a roll of 20 degrees gives
    // 0.342. Turning about the vertical leaves y alone, so the heading does not affect the result.
    return glm::degrees(std::asin((body.rotation() * Vec3(1, 0, 0)).y));
}

struct FreezeCase {
    float heading;    // degrees about y
    float roll;       // degrees about z
    Vec3 spin;        // rad/s, world
};

class FreezeRotationZ : public ::testing::TestWithParam<FreezeCase> {};

TEST_P(FreezeRotationZ, KeepsTheRollWhateverTheHeadingWhileTheBodyTurns) {
    const FreezeCase c = GetParam();
    PhysicsWorld world(test::weightless());
    BodySettings s = floating(5.0f);
    // The right-hand factor acts first: the body is rolled about its own z axis and then turned to
    // its heading.
    s.rotation = glm::angleAxis(glm::radians(c.heading), Vec3(0, 1, 0)) * glm::angleAxis(glm::radians(c.roll), Vec3(0, 0, 1));
    s.constraints = Constraints::FreezeRotationZ;
    s.angularVelocity = c.spin;
    PhysicsBody& body = world.createBody(s);
    ShapeSettings box;
    box.size = Vec3(0.5f, 1.0f, 2.0f);  // unequal inertia, as a bike
    body.createShape(box);
    const Vec3 forwardBefore = body.rotation() * Vec3(0, 0, 1);
    for (int i = 0; i < 100; ++i) {
        // Ten knocks, at steps 0, 10 and so on to 90. Each has a part about every world axis, so
        // at any heading some of it tries to roll the body.
        if (i % 10 == 0) body.addTorque(Vec3(3.0f, 2.0f, -4.0f), ForceMode::Impulse);  // knocks from all sides
        world.step();
        ASSERT_NEAR(rollTilt(body), c.roll, 0.05f) << "step " << i;
    }
    const Vec3 forwardAfter = body.rotation() * Vec3(0, 0, 1);
    // A dot product of 0.99 is a turn of about 8 degrees. Without this check, a freeze that
    // stopped all rotation would pass too.
    EXPECT_LT(glm::dot(forwardBefore, forwardAfter), 0.99f) << "the body must still turn";
}

// At heading 90 the body faces along world x, so a spin about world z is pitch and must stay free.
// The last case starts at 20 degrees, which must be held and not levelled out.
INSTANTIATE_TEST_SUITE_P(All, FreezeRotationZ,
                         ::testing::Values(FreezeCase{0.0f, 0.0f, Vec3(1.0f, 2.0f, 3.0f)},
                                           FreezeCase{90.0f, 0.0f, Vec3(1.0f, 2.0f, 3.0f)},
                                           FreezeCase{90.0f, 0.0f, Vec3(0.0f, 0.0f, 3.0f)},  // pitching
                                           FreezeCase{37.0f, 0.0f, Vec3(-2.0f, 1.5f, 0.5f)},
                                           FreezeCase{90.0f, 20.0f, Vec3(0.0f, 2.0f, 0.0f)}));

TEST(BodyConstraints, FreezePositionStopsMotionAlongThatWorldAxis) {
    PhysicsWorld world;
    BodySettings s = floating(1.0f);
    s.constraints = Constraints::FreezePositionY;
    s.velocity = Vec3(1.0f, 5.0f, 0.0f);
    PhysicsBody& body = world.createBody(s);
    // Gravity, the starting velocity and this impulse all act along y, and the position must still
    // be exactly 0. Motion along x goes on as usual: 20 steps of 0.02 s at 1 m/s give 0.4 m.
    body.addForce(Vec3(0.0f, 100.0f, 0.0f), ForceMode::Impulse);
    test::run(world, 20);
    EXPECT_EQ(body.position().y, 0.0f);
    EXPECT_NEAR(body.position().x, 20 * kStep, 1e-4f);
}

TEST(BodyMass, CentreOfMassMovesThePivotButNotThePose) {
    PhysicsWorld world(test::weightless());
    PhysicsBody& body = world.createBody(floating(1.0f));
    body.createShape(ShapeSettings{});
    body.setPose(Vec3(2.0f, 0.0f, 0.0f), identityRotation());
    body.setCenterOfMass(Vec3(0.0f, -1.0f, 0.0f));
    EXPECT_NEAR(glm::length(body.position() - Vec3(2.0f, 0.0f, 0.0f)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(body.worldCenterOfMass() - Vec3(2.0f, -1.0f, 0.0f)), 0.0f, 1e-6f);
    // 50 steps at 1.5 rad/s turn the body by 1.5 rad. Its origin, 1 m from the pivot, ends 2 *
    // sin(0.75) = 1.36 m from where it began, well over the 0.5 m asked for below.
    body.setAngularVelocity(Vec3(0.0f, 0.0f, 1.5f));
    test::run(world, 50);
    // Turning about the centre of mass: it stays put while the origin swings round it.
    EXPECT_NEAR(glm::length(body.worldCenterOfMass() - Vec3(2.0f, -1.0f, 0.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(body.position() - body.worldCenterOfMass()), 1.0f, 1e-4f);
    EXPECT_GT(glm::length(body.position() - Vec3(2.0f, 0.0f, 0.0f)), 0.5f);
}

TEST(BodyMass, AutomaticCentreFollowsTheCollidersByVolume) {
    PhysicsWorld world(test::weightless());
    PhysicsBody& body = world.createBody(floating(1.0f));
    ShapeSettings big;
    big.size = Vec3(2.0f);  // 8 m³ at the origin
    body.createShape(big);
    ShapeSettings small;
    small.position = Vec3(9.0f, 0.0f, 0.0f);  // 1 m³ at x = 9
    body.createShape(small);
    // The centre is weighted by volume: (8 * 0 + 1 * 9) / 9 = 1.
    EXPECT_NEAR(body.centerOfMass().x, 1.0f, 1e-5f);
    body.setCenterOfMass(Vec3(0.0f));
    // Drops the value set by hand and goes back to the one worked out from the colliders.
    body.resetCenterOfMass();
    EXPECT_NEAR(body.centerOfMass().x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace eng
