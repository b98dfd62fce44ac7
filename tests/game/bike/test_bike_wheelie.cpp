// The bike's frame handler: wheelspin, the automatic lean, wheelie rise and decay rates, the endo
// stance, air rotation, the body pose and the crash limits. Each case sets the controller's state,
// runs the handler for one frame of a known length and reads the result.
#include "tests/game/support/ride_fixture.h"

#include "engine/core/angles.h"
#include "engine/physics/rigid_body.h"

using namespace kaasu;
using kaasu::testing::RideFixture;

namespace {

// Counts the rider's falls.
struct CrashProbe : eng::Component {
    int falls = 0;
    void kaatuunytt() { ++falls; }
};

// Cases write the handler's fields directly and then call it once, so a result depends on those
// fields and the frame length passed in, not on how the ride reached that state.
class BikeWheelie : public RideFixture {
protected:
    // The probe's method is registered under its text name, because the fall reaches the rider as
    // a named call. Without the registration the counter would have nothing to answer with.
    static void SetUpTestSuite() {
        RideFixture::SetUpTestSuite();
        eng::Registry::instance().component<CrashProbe>("CrashProbe").operation("kaatuunytt", &CrashProbe::kaatuunytt);
    }
    // The gearbox preference is written before the spawn, so the bike starts with this case's box.
    // The ride then runs for 1.5 seconds before the case overwrites any state.
    BikeControl& ready(int bike, bool manual = false) {
        eng::Preferences::instance().setInt("gears", manual ? 1 : 0);
        BikeControl& b = spawn(bike);
        seconds(1.5f);
        return b;
    }
    // One run of the frame handler with frame time dt, outside the world's loop.
    void frame(BikeControl& b, float dt = 1.0f / 60.0f) {
        // The frame time belongs to the shared world clock, so it is set right before the call. No
        // physics step runs here: only the handler changes the bike.
        world.time().deltaTime = dt;
        b.update();
    }
    CrashProbe& probeRider() { return world.find("Player").addComponent<CrashProbe>(); }
};

TEST_F(BikeWheelie, WheelspinStartsByGripSpeedAndBikeNumber) {
    struct Case {
        int bike;
        int grip;
        float speed;
        int spins;
    };
    // The rows work in pairs. Bike 7 at grip 50 spins at speed 15 but not at 25. At equal grip and
    // speed, bike 3 spins where bike 2 does not, and bike 5 where bike 4 does not.
    const Case cases[] = {
        {7, 50, 15, 1}, {7, 50, 25, 0}, {3, 30, 30, 1}, {2, 30, 30, 0}, {5, 15, 70, 1}, {4, 15, 70, 0}, {7, 60, 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("bike " + std::to_string(c.bike) + " grip " + std::to_string(c.grip));
        BikeControl& b = ready(c.bike);
        b.grip = c.grip;
        b.speed = c.speed;
        b.accelFwd = 1.0f;
        b.shift = false;
        b.Wheelie = 0.0f;
        // Cleared first, so a 1 afterwards must come from this single frame.
        b.suttaa = 0;
        frame(b);
        EXPECT_EQ(b.suttaa, c.spins);
        // Destruction is deferred, so a frame runs to complete it before the next case spawns its
        // bike.
        world.destroy(b.gameObject());
        frames(1);
    }
}

TEST_F(BikeWheelie, GoodWheelieBikesLeanBackByThemselvesInLowGears) {
    BikeControl& b = ready(7);
    struct Case {
        int stat;
        int gear;
        bool leans;
    };
    // Each higher gear needs a better stat: 55 leans in gears 1 and 2 but fails in 3, where 61 is
    // enough, and 90 fails in gear 6 where 91 leans. Gear 0 does not lean even at 99.
    const Case cases[] = {{55, 1, true}, {55, 2, true}, {55, 3, false}, {61, 3, true}, {71, 4, true},
                          {75, 5, false}, {91, 6, true}, {90, 6, false}, {50, 1, false}, {99, 0, false}};
    for (const auto& c : cases) {
        // One bike serves all the rows, so every input is written again. A lean left over from the
        // row before would otherwise pass as a new one.
        b.wheeliearvo = c.stat;
        b.currentGear = c.gear;
        b.grip = 100;
        b.speed = 30.0f;
        b.accelFwd = 1.0f;
        b.shift = false;
        b.shift2 = false;
        b.suttaa = 0;
        b.Wheelie = 0.0f;
        b.kallistusarvo = 0.0f;
        frame(b);
        EXPECT_EQ(b.shift, c.leans) << "stat " << c.stat << " gear " << c.gear;
    }
}

TEST_F(BikeWheelie, WheelieRisesByTheRateOfTheBoxAndGear) {
    const float dt = 1.0f / 60.0f;
    struct Case {
        bool manual;
        int gear;
        float start;
        float k;
    };
    // In the manual box the factor drops by 0.2 per gear, from 3.0 in first to 2.0 in sixth. The
    // automatic rows differ in both gear and starting angle: 2.5 at 20 degrees, 1.0 at 75.
    const Case cases[] = {{false, 3, 20, 2.5f}, {false, 2, 75, 1.0f}, {true, 1, 20, 3.0f}, {true, 2, 20, 2.8f},
                          {true, 3, 20, 2.6f}, {true, 4, 20, 2.4f},  {true, 5, 20, 2.2f}, {true, 6, 20, 2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.manual ? "manual" : "automatic") + " gear " + std::to_string(c.gear));
        BikeControl& b = ready(12, c.manual);
        const float s = b.bikeSetting.speedWheelie;
        b.currentGear = c.gear;
        b.NeutralGear = false;
        b.shifting = true;
        b.shift = true;
        b.accelFwd = 1.0f;
        b.speed = 50.0f;
        b.motorRPM = 3000.0f;
        b.suttaa = 0;
        b.Wheelie = c.start;
        b.keuliiteholkerroin = 1;
        b.keuliinojaukselkerroin = 1;
        frame(b, dt);
        // The rise is divided by speed / 50, which is 1 at the speed of 50 set above. Manual third
        // gear therefore adds s * 2.6 / 60 in this frame.
        EXPECT_NEAR(b.Wheelie - c.start, s * dt / (50.0f / 50.0f) * c.k, 1e-4f);
        world.destroy(b.gameObject());
        frames(1);
    }
}

TEST_F(BikeWheelie, WheelieFallsWithoutLeaningAndTheEndoStanceLevelsThenTipsForward) {
    const float dt = 1.0f / 60.0f;
    BikeControl& b = ready(12);
    const float s = b.bikeSetting.speedWheelie;
    b.shifting = false;
    b.Wheelie = 30.0f;
    frame(b, dt);
    // The fall per frame is s * 10.6 / 60, much faster than any rise in the table above.
    EXPECT_NEAR(b.Wheelie, 30.0f - s * 2.0f * dt * 5.3f, 1e-4f);

    // Lean forward with the brake alone at 20 speed.
    b.shift2 = true;
    b.accelFwd = 0.0f;
    b.accelBack = -1.0f;
    b.speed = 20.0f;
    b.Wheelie = 10.0f;
    frame(b, dt);
    EXPECT_NEAR(b.Wheelie, 10.0f - 2.0f * s * dt * 1.3f, 1e-4f);
    // From this low an angle the same stance does more than level the bike: the handler moves the
    // centre of mass forward to z = 1.
    b.Wheelie = 0.5f;
    frame(b, dt);
    EXPECT_EQ(b.myRigidbody->centerOfMass(), eng::Vec3(0.0f, 1.0f, 1.0f));
}

TEST_F(BikeWheelie, LeaningBackInTheAirStartsTheBackFlipOnTheEleventhFrame) {
    BikeControl& b = ready(12);
    b.transform().setPosition(eng::Vec3(0.0f, 40.0f, 0.0f));
    steps(1);
    // Ten airborne frames leave the flip value at 0 and the eleventh turns it to -1, so the
    // counter has to pass ten, not just reach it.
    for (int i = 1; i <= 11; ++i) {
        b.shifting = true;
        frame(b);
        EXPECT_EQ(b.rotatearvo, i < 11 ? 0 : -1) << "frame " << i;
    }
}

TEST_F(BikeWheelie, APausedFrameCountsNothing) {
    BikeControl& b = ready(12);
    b.transform().setPosition(eng::Vec3(0.0f, 40.0f, 0.0f));
    steps(1);
    // Thirty frames are far more than the eleven that start a flip, so a handler counting calls
    // instead of elapsed time would fail here.
    for (int i = 0; i < 30; ++i) {
        b.shifting = true;
        frame(b, 0.0f);
    }
    EXPECT_EQ(b.ilmalaskurii, 0.0f);
    EXPECT_EQ(b.rotatearvo, 0);
}

TEST_F(BikeWheelie, TheVisualBodyPitchesAndLeansExceptTheQuadsLean) {
    for (int bike : {7, 20}) {
        BikeControl& b = ready(bike);
        b.MotorRotation = 12.0f;
        b.shifting = true;
        b.speed = 0.0f;
        b.Wheelie = 25.0f;
        b.steer = 0.0f;
        world.time().deltaTime = 0.0f;   // hold the smoothing so the pose shows the set angles
        b.update();
        const eng::Vec3 e = b.bikeSetting.MainBody->transform().localEulerAngles();
        // Euler angles may come back wrapped, such as 335 for -25. The signed difference from 0
        // makes both readings equal.
        EXPECT_NEAR(eng::deltaAngle(0.0f, e.x), -25.0f, 0.01f) << bike;
        EXPECT_NEAR(eng::deltaAngle(0.0f, e.z), bike == 20 ? 0.0f : 12.0f, 0.05f) << bike;
        world.destroy(b.gameObject());
        frames(1);
    }
}

TEST_F(BikeWheelie, UpsideDownIsBetween90And270) {
    BikeControl& b = ready(7);
    // Both ends are exclusive: 90 and 270 still count as upright, while 100 and 269 give 180.
    const std::pair<float, float> cases[] = {{90.0f, 0.0f}, {100.0f, 180.0f}, {269.0f, 180.0f}, {270.0f, 0.0f}};
    for (auto [z, flip] : cases) {
        b.transform().setEulerAngles(eng::Vec3(0.0f, 0.0f, z));
        frame(b, 0.0f);
        EXPECT_EQ(b.flipRotate, flip) << z;
    }
}

TEST_F(BikeWheelie, CrashLimitsCallTheRidersFallUnlessFinished) {
    BikeControl& b = ready(7);
    CrashProbe& rider = probeRider();
    b.speed = 701.0f;
    frame(b);
    EXPECT_EQ(rider.falls, 1);
    // Back under the speed limit, so the second fall can only come from mytime2.
    b.speed = 10.0f;
    b.mytime2 = 10001.0f;
    frame(b);
    EXPECT_EQ(rider.falls, 2);
    b.maalissa = 1;
    frame(b);
    EXPECT_EQ(rider.falls, 2);
}

TEST_F(BikeWheelie, NoWheelieCrashFor200StepsAfterAResume) {
    BikeControl& b = ready(12);
    CrashProbe& rider = probeRider();
    b.olipaussil = 1;   // a pause just ended
    // The maximum is raised above 110, so the angle forced below is not held under the crash limit
    // of 100.
    b.bikeSetting.maxWheelie = 130.0f;
    for (int i = 0; i < 200; ++i) {
        // Written again before each step, because the bike's own update changes the angle and
        // could bring it under the limit.
        b.Wheelie = 110.0f;
        steps(1);
    }
    EXPECT_EQ(rider.falls, 0);
    b.Wheelie = 110.0f;
    steps(1);
    EXPECT_EQ(b.olipaussil, 0);
    b.Wheelie = 110.0f;
    steps(1);
    // At least one, because the angle may cause more than one fall call within a step.
    EXPECT_GE(rider.falls, 1);
}

}  // namespace

namespace {

TEST_F(BikeWheelie, ThrottleAndLeanBackRaiseAWheelieThatHoldsAndFallsWhenTheThrottleGoes) {
    BikeControl& b = ready(12);
    b.accelFwd = 1.0f;
    seconds(2.0f);
    b.shift = b.nojaataakse = true;
    seconds(1.0f);
    EXPECT_GT(b.Wheelie, 20.0f);
    const float held = b.Wheelie;
    seconds(0.25f);               // not long enough to climb past the crash limit of 100
    EXPECT_GE(b.Wheelie, held);   // still on the throttle: it keeps its height or climbs
    b.accelFwd = 0.0f;
    b.shift = b.nojaataakse = false;
    seconds(2.0f);
    // An exact comparison: the decay has to stop at zero and not run on below it.
    EXPECT_EQ(b.Wheelie, 0.0f);
    EXPECT_GT(b.transform().up().y, 0.9f);   // the physics body stayed on its wheels throughout
}

TEST_F(BikeWheelie, LeaningBackInTheAirTurnsTheNoseUp) {
    BikeControl& b = ready(12);
    b.transform().setPosition(eng::Vec3(0.0f, 60.0f, 0.0f));
    b.accelFwd = 1.0f;
    b.shift = b.nojaataakse = true;
    seconds(0.2f);
    EXPECT_LT(b.transform().forward().y, 0.1f);   // ten frames of leaning back before the torque
    seconds(0.2f);
    EXPECT_GT(b.transform().forward().y, 0.3f);   // then the nose comes up into a back flip
}

}  // namespace
