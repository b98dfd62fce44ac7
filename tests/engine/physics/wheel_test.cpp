// Wheel rigs (a body on two or four wheels): sag, drive, rpm, brakes, parking, slip, steering.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "engine/physics/friction_curve.h"
#include "engine/physics/physics_wheel.h"
#include "physics_scene.h"

namespace eng {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct FrictionCase {
    FrictionCurve curve;
    float slip;
    float expected;
};

class FrictionCurves : public ::testing::TestWithParam<FrictionCase> {};

TEST_P(FrictionCurves, PassThroughExtremumAndStayFlatPastTheAsymptote) {
    EXPECT_NEAR(GetParam().curve.evaluate(GetParam().slip), GetParam().expected, 1e-5f);
}

constexpr FrictionCurve kStiff{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};

// Negative slips give the negated value of the positive ones, so the curve keeps the direction of
// the slip. Slips far past the asymptote, such as 3 and -9, check that the tail neither falls on
// nor turns up again.
INSTANTIATE_TEST_SUITE_P(
    All, FrictionCurves,
    ::testing::Values(FrictionCase{kForwardFrictionDefault, 0.0f, 0.0f}, FrictionCase{kForwardFrictionDefault, 0.4f, 1.0f},
                      FrictionCase{kForwardFrictionDefault, 0.8f, 0.5f}, FrictionCase{kForwardFrictionDefault, 3.0f, 0.5f},
                      FrictionCase{kForwardFrictionDefault, -0.4f, -1.0f}, FrictionCase{kForwardFrictionDefault, -9.0f, -0.5f},
                      FrictionCase{kForwardFrictionDefault, 0.6f, 0.75f},  // halfway down the falling segment
                      FrictionCase{kSidewaysFrictionDefault, 0.2f, 1.0f}, FrictionCase{kSidewaysFrictionDefault, 0.5f, 0.75f},
                      FrictionCase{kSidewaysFrictionDefault, 1.5f, 0.75f}, FrictionCase{kStiff, 0.4f, 2.0f},
                      FrictionCase{kStiff, 1.0f, 1.0f}));

TEST(FrictionCurves, RiseMonotonicallyToThePeak) {
    float last = 0.0f;
    for (float slip = 0.01f; slip <= 0.4f; slip += 0.01f) {
        const float value = kForwardFrictionDefault.evaluate(slip);
        EXPECT_GT(value, last);
        last = value;
    }
}

// A rig: a box body on wheels at the given body-space spots, standing just above the ground.
struct Rig {
    // Points into the world that made it, as do the wheels, so a rig must not be used after its
    // world is gone.
    PhysicsBody* body = nullptr;
    std::vector<PhysicsWheel*> wheels;
    float speed() const { return glm::length(body->velocity()); }
};

struct RigDesign {
    // Two gives a bike and anything else the four-wheel layout. The load tests divide by this
    // number, so it has to be 2 or 4.
    int wheelCount = 4;
    float mass = 1000.0f;
    // A template for all wheels; makeRig overwrites its position with the spot of each wheel.
    WheelSettings wheel;
};

Rig makeRig(PhysicsWorld& world, const RigDesign& design, Vec3 at = Vec3(0.0f), Quat rotation = identityRotation()) {
    BodySettings s;
    s.mass = design.mass;
    // The wheel mounts are at the body's height, so at half travel the tyres just touch ground at
    // y = 0. For the bike that is 0.3 + 1.0 * 0.5 = 0.8, which is why a single step is enough to
    // get a ground hit.
    s.position = at + rotation * Vec3(0.0f, design.wheel.radius + design.wheel.suspensionDistance * 0.5f, 0.0f);
    s.rotation = rotation;
    // A sleeping body would hide slow creep in the parking tests. The sleep test turns this back
    // on for itself.
    s.canSleep = false;
    if (design.wheelCount == 2) s.constraints = Constraints::FreezeRotationZ;  // a bike stays upright
    PhysicsBody& body = world.createBody(s);
    ShapeSettings frame;
    frame.size = design.wheelCount == 2 ? Vec3(0.4f, 0.5f, 1.6f) : Vec3(1.8f, 0.5f, 4.0f);
    frame.position = Vec3(0.0f, 0.4f, 0.0f);
    body.createShape(frame);
    Rig rig;
    rig.body = &body;
    // Front wheels come first, and tests index on that: wheels[0] is a front wheel in both
    // layouts, and wheels[1] is the bike's rear wheel.
    const std::vector<Vec3> spots = design.wheelCount == 2
        ? std::vector<Vec3>{{0.0f, 0.0f, 0.8f}, {0.0f, 0.0f, -0.8f}}
        : std::vector<Vec3>{{-0.8f, 0.0f, 1.5f}, {0.8f, 0.0f, 1.5f}, {-0.8f, 0.0f, -1.5f}, {0.8f, 0.0f, -1.5f}};
    for (Vec3 spot : spots) {
        WheelSettings w = design.wheel;
        w.position = spot;
        rig.wheels.push_back(&world.createWheel(body, w));
    }
    return rig;
}

void setBrakes(Rig& rig, float torque) {
    for (PhysicsWheel* w : rig.wheels) w->setBrakeTorque(torque);
}

// Rear means a mount behind the body's origin, z < 0. The torque stays set until it is changed, so
// coasting needs a call with 0.
void driveRear(Rig& rig, float torque) {
    for (PhysicsWheel* w : rig.wheels)
        if (w->settings().position.z < 0.0f) w->setMotorTorque(torque);
}

// Distance per second over circumference gives turns per second, times 60 for minutes. With a
// radius of 0.3 the circumference is 1.885, so 1.885 units per second is 60 rpm.
float rpmOfRolling(float speed, float radius) { return speed / (2.0f * kPi * radius) * 60.0f; }

class WheelSag : public ::testing::TestWithParam<RigDesign> {};

TEST_P(WheelSag, SettlesWhereTheSpringsCarryTheWeight) {
    PhysicsWorld world;
    test::addGround(world);
    const RigDesign design = GetParam();
    Rig rig = makeRig(world, design);
    test::run(world, test::stepsFor(3.0f));
    // Each spring carries an equal share of the weight. For the bike: 250 * 9.81 / (2 * 20000) =
    // 0.061, so from an unloaded extension of 0.9 the wheel settles near 0.839, with about 1226 of
    // force on each wheel.
    const float sag = design.mass * 9.81f / (static_cast<float>(design.wheelCount) * design.wheel.spring);
    const float rest = design.wheel.targetPosition * design.wheel.suspensionDistance;  // unloaded spring's extension
    for (PhysicsWheel* w : rig.wheels) {
        ASSERT_TRUE(w->isGrounded());
        EXPECT_NEAR(rest - w->extension(), sag, 0.05f * sag);
        EXPECT_NEAR(w->tryGroundHit()->force, design.mass * 9.81f / static_cast<float>(design.wheelCount), 5.0f);
    }
}

RigDesign bikeDesign() {
    RigDesign design;
    design.wheelCount = 2;
    design.mass = 250.0f;
    design.wheel.radius = 0.3f;
    design.wheel.spring = 20000.0f;
    design.wheel.damper = 4000.0f;
    design.wheel.suspensionDistance = 1.0f;
    design.wheel.targetPosition = 0.9f;
    return design;
}

INSTANTIATE_TEST_SUITE_P(All, WheelSag, ::testing::Values(RigDesign{}, bikeDesign()));

TEST(WheelDrive, MotorTorqueAcceleratesAndRollingRpmMatchesGroundSpeed) {
    for (const RigDesign& design : {RigDesign{}, bikeDesign()}) {
        PhysicsWorld world;
        test::addGround(world);
        Rig rig = makeRig(world, design);
        test::run(world, 50);
        driveRear(rig, 400.0f);
        test::run(world, 50);
        // Speed after one second of drive. A steady force would double it in the next second; the
        // factor of 1.5 leaves room for losses.
        const float early = rig.speed();
        test::run(world, 50);
        EXPECT_GT(early, 0.5f);
        EXPECT_GT(rig.speed(), early * 1.5f);
        EXPECT_NEAR(rig.body->velocity().x, 0.0f, 1e-3f) << "drives straight";
        driveRear(rig, 0.0f);
        test::run(world, test::stepsFor(1.5f));  // coasting, the pitching has died down
        const float expected = rpmOfRolling(rig.body->velocity().z, design.wheel.radius);
        for (PhysicsWheel* w : rig.wheels) EXPECT_NEAR(w->rpm(), expected, 0.01f * expected);
    }
}

TEST(WheelDrive, TorqueBeyondTheGripSpinsTheWheel) {
    PhysicsWorld world;
    test::addGround(world);
    Rig rig = makeRig(world, bikeDesign());
    test::run(world, 50);
    // At a radius of 0.3 this torque asks for a force of 10000 at the ground, about four times the
    // whole bike's weight of 2452, so the tyre cannot hold it.
    rig.wheels[1]->setMotorTorque(3000.0f);
    test::run(world, 25);
    const float rolling = rpmOfRolling(rig.body->velocity().z, bikeDesign().wheel.radius);
    EXPECT_GT(rig.wheels[1]->rpm(), 2.0f * rolling);
    ASSERT_TRUE(rig.wheels[1]->tryGroundHit());
    EXPECT_LT(rig.wheels[1]->tryGroundHit()->forwardSlip, -0.8f) << "driving slip is negative";
}

TEST(WheelBrakes, BrakeTorqueStopsARollingRig) {
    PhysicsWorld world;
    test::addGround(world);
    Rig rig = makeRig(world, RigDesign{});
    test::run(world, 25);
    rig.body->setVelocity(Vec3(0.0f, 0.0f, 8.0f));
    for (PhysicsWheel* w : rig.wheels) w->setMotorTorque(0.0f);
    test::run(world, 5);
    setBrakes(rig, 1500.0f);
    test::run(world, test::stepsFor(3.0f));
    EXPECT_LT(rig.speed(), 0.01f);
    for (PhysicsWheel* w : rig.wheels) EXPECT_NEAR(w->rpm(), 0.0f, 0.1f);
}

class WheelParking : public ::testing::TestWithParam<RigDesign> {};

TEST_P(WheelParking, BrakedRigHoldsOnATenPercentSlope) {
    PhysicsWorld world;
    const float tilt = std::atan(0.1f);
    test::addGround(world, 0.0f, tilt);
    // The rig gets the same tilt as the ground, so all its wheels start at the same distance from
    // the slope.
    Rig rig = makeRig(world, GetParam(), Vec3(0.0f), glm::angleAxis(tilt, Vec3(1.0f, 0.0f, 0.0f)));
    setBrakes(rig, 2000.0f);
    test::run(world, test::stepsFor(2.0f));
    const Vec3 parked = rig.body->position();
    // The top speed is followed over every step, because a rig that rocks to and fro could end
    // where it began and pass on position alone.
    float fastest = 0.0f;
    for (int i = 0; i < test::stepsFor(10.0f); ++i) {
        world.step();
        fastest = std::max(fastest, rig.speed());
    }
    EXPECT_LT(glm::length(rig.body->position() - parked), 0.001f);
    EXPECT_LT(fastest, 0.01f);
}

// No brakes here: with nothing pulling it along, the rig must not start to move by itself through
// its springs or tyres.
TEST_P(WheelParking, ParkedRigOnFlatGroundStaysStill) {
    PhysicsWorld world;
    test::addGround(world);
    Rig rig = makeRig(world, GetParam());
    test::run(world, test::stepsFor(1.5f));
    const Vec3 parked = rig.body->position();
    float fastest = 0.0f;
    for (int i = 0; i < test::stepsFor(10.0f); ++i) {
        world.step();
        fastest = std::max(fastest, rig.speed());
    }
    EXPECT_LT(fastest, 0.01f);
    EXPECT_LT(glm::length(rig.body->position() - parked), 0.001f);
}

TEST_P(WheelParking, WithoutBrakesItRollsDownTheSlope) {
    PhysicsWorld world;
    const float tilt = std::atan(0.1f);
    test::addGround(world, 0.0f, tilt);
    Rig rig = makeRig(world, GetParam(), Vec3(0.0f), glm::angleAxis(tilt, Vec3(1.0f, 0.0f, 0.0f)));
    test::run(world, test::stepsFor(3.0f));
    // The slope falls towards +z; a free rig rolls that way at about g * sin(tilt).
    EXPECT_NEAR(rig.body->velocity().z, 3.0f * 9.81f * std::sin(tilt), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(All, WheelParking, ::testing::Values(RigDesign{}, bikeDesign()));

TEST(WheelSlip, SlidingSidewaysReportsTheSlip) {
    PhysicsWorld world;
    test::addGround(world);
    Rig rig = makeRig(world, bikeDesign());
    test::run(world, 50);
    rig.body->setVelocity(Vec3(4.0f, 0.0f, 6.0f));  // sliding towards the bike's right
    // A single step, so the slip is read before the tyres have had time to slow the slide.
    world.step();
    for (PhysicsWheel* w : rig.wheels) {
        const WheelContact* hit = w->tryGroundHit();
        ASSERT_TRUE(hit);
        EXPECT_GT(hit->sidewaysSlip, bikeDesign().wheel.sidewaysFriction.extremumSlip);
        EXPECT_NEAR(hit->sidewaysDir.x, 1.0f, 1e-3f);
    }
    test::run(world, test::stepsFor(3.0f));
    // Taken from the body's present rotation, since the slide may have turned the bike and world x
    // need no longer be its right.
    const Vec3 right = rig.body->rotation() * Vec3(1.0f, 0.0f, 0.0f);
    EXPECT_LT(std::fabs(glm::dot(rig.body->velocity(), right)), 0.01f) << "the tyres catch the slide";
    EXPECT_LT(std::fabs(rig.wheels[0]->tryGroundHit()->sidewaysSlip), 0.01f);
}

TEST(WheelSteering, PositiveSteerTurnsRight) {
    PhysicsWorld world;
    test::addGround(world);
    Rig rig = makeRig(world, RigDesign{});
    test::run(world, 25);
    rig.body->setVelocity(Vec3(0.0f, 0.0f, 6.0f));
    for (PhysicsWheel* w : rig.wheels)
        if (w->settings().position.z > 0.0f) w->setSteerAngle(20.0f);
    test::run(world, 50);
    // Forward is +z and right is +x, so a heading x above 0.3 means a turn of more than about 17
    // degrees to the right.
    const Vec3 heading = rig.body->rotation() * Vec3(0.0f, 0.0f, 1.0f);
    EXPECT_GT(heading.x, 0.3f);
    EXPECT_GT(rig.body->position().x, 0.5f);
}

TEST(WheelPose, CentreHangsBelowTheMountAndTurnsWithSteerAndSpin) {
    PhysicsWorld world;
    test::addGround(world);
    Rig rig = makeRig(world, RigDesign{});
    test::run(world, 50);
    PhysicsWheel& front = *rig.wheels[0];
    const Vec3 centre = front.worldPosition();
    EXPECT_NEAR(glm::length(centre - (front.mountPosition() - Vec3(0.0f, front.extension(), 0.0f))), 0.0f, 1e-4f);
    EXPECT_NEAR(centre.y, front.radius(), 1e-3f) << "the tyre rests on the ground";
    // No step follows: the wheel's rotation must come from the current steer angle at the time of
    // asking. At 90 degrees its forward axis points to +x.
    front.setSteerAngle(90.0f);
    EXPECT_NEAR((front.worldRotation() * Vec3(0.0f, 0.0f, 1.0f)).x, 1.0f, 1e-3f);
}

TEST(WheelEnabled, DisabledWheelGivesNoForce) {
    PhysicsWorld world;
    test::addGround(world);
    // Raised by 0.5 the body starts at 1.3, exactly the bike wheel's full reach of 1.0 + 0.3. The
    // fall then brings the ground within reach, so a wheel still working would push and part the
    // rig from its twin.
    Rig rig = makeRig(world, bikeDesign(), Vec3(0.0f, 0.5f, 0.0f));
    BodySettings free;
    free.position = rig.body->position() + Vec3(5.0f, 0.0f, 0.0f);
    free.mass = bikeDesign().mass;
    PhysicsBody& twin = world.createBody(free);  // no wheels, no collider: falls freely
    for (PhysicsWheel* w : rig.wheels) w->setEnabled(false);
    // Ten steps are 0.2 s and a fall of about 0.2, too little for the frame itself to touch the
    // ground.
    for (int i = 0; i < 10; ++i) {
        world.step();
        EXPECT_NEAR(rig.body->position().y, twin.position().y, 1e-5f);
    }
    for (PhysicsWheel* w : rig.wheels) {
        EXPECT_FALSE(w->isGrounded());
        EXPECT_EQ(w->tryGroundHit(), nullptr);
    }
    for (PhysicsWheel* w : rig.wheels) w->setEnabled(true);
    test::run(world, 5);
    EXPECT_TRUE(rig.wheels[0]->isGrounded());
    EXPECT_GT(rig.body->velocity().y, twin.velocity().y) << "enabled again, it carries the body";
}

TEST(WheelSleep, ParkedRigSleepsAndAMotorTorqueWakesIt) {
    PhysicsWorld world;
    test::addGround(world);
    Rig rig = makeRig(world, RigDesign{});
    rig.body->setCanSleep(true);
    test::run(world, test::stepsFor(5.0f));
    ASSERT_TRUE(rig.body->isSleeping());
    // Nothing else wakes the body, so setting the torque has to do it; otherwise the rig would
    // sleep on with its motor running.
    driveRear(rig, 300.0f);
    test::run(world, 25);
    EXPECT_FALSE(rig.body->isSleeping());
    EXPECT_GT(rig.speed(), 0.3f);
}

TEST(WheelGround, ReportsTheGroundCollider) {
    PhysicsWorld world;
    PhysicsBody& ground = test::addGround(world);
    Rig rig = makeRig(world, bikeDesign());
    world.step();
    ASSERT_TRUE(rig.wheels[0]->tryGroundHit());
    // The slab has one shape, so the hit must name that very one and not a copy or just its body.
    EXPECT_EQ(rig.wheels[0]->tryGroundHit()->shape, ground.shapes()[0]);
    EXPECT_NEAR(rig.wheels[0]->tryGroundHit()->normal.y, 1.0f, 1e-5f);
}

// Ground taken away under a wheel (a restart removing what the new bike stands on) leaves no
// hit pointing at the destroyed shape, for a static ground as for a moving one.
TEST(WheelGround, DestroyedGroundLeavesNoStaleHit) {
    for (const bool staticGround : {true, false}) {
        SCOPED_TRACE(staticGround ? "static ground" : "moving ground");
        PhysicsWorld world;
        PhysicsBody* ground = nullptr;
        if (staticGround) {
            ground = &test::addGround(world);
        } else {
            BodySettings slab;
            slab.type = BodyType::Kinematic;
            ground = &world.createBody(slab);
            ShapeSettings top;
            top.size = Vec3(20.0f, 0.2f, 20.0f);
            // Half the thickness below the body's origin, which puts the top at y = 0, the same
            // height as the static ground.
            top.position = Vec3(0.0f, -0.1f, 0.0f);
            ground->createShape(top);
        }
        Rig rig = makeRig(world, bikeDesign());
        world.step();
        ASSERT_TRUE(rig.wheels[0]->tryGroundHit());
        ASSERT_EQ(&rig.wheels[0]->tryGroundHit()->shape->body(), ground);
        world.destroyBody(*ground);
        // Asked before another step, so destroying the body must itself clear the wheel's hit.
        // Either no hit or a hit without a shape will do, and callers must be ready for both.
        const WheelContact* hit = rig.wheels[0]->tryGroundHit();
        EXPECT_TRUE(hit == nullptr || hit->shape == nullptr);
        // One more step with the ground gone, to run the wheels' own update after the shape they
        // stood on was destroyed.
        world.step();
    }
}

}  // namespace
}  // namespace eng
