// The bike controller on a real bike model: set-up from the preferences, the gearbox, the
// pedals, nitro and the backfire lock, each observed through the controller and its wheels.
#include "tests/game/support/ride_fixture.h"

#include "engine/physics/wheel_collider.h"

using namespace kaasu;
using kaasu::testing::RideFixture;

namespace {

// Each case spawns a bike through the fixture, lets frames, seconds or physics steps pass, and
// then reads the controller's public fields and its wheel colliders. Preferences are normally
// written before the spawn so that set-up picks them up; the first case changes them afterwards
// and calls laskearvoo again. Pedals and nitro are driven by writing accelFwd, accelBack and nos
// directly, and revs or gears are forced the same way just before a shift. Wheel 0 is the front
// and wheel 1 the rear.
class BikeControlTest : public RideFixture {};

TEST_F(BikeControlTest, StatsAndNitroComeFromThePreferences) {
    BikeControl& bike = spawn(7);
    frames(1);
    auto& p = eng::Preferences::instance();
    // A stored 0 is used as 1, so an unset rating still gives a wheelie value; other values pass
    // through unchanged.
    const std::pair<int, int> wheelies[] = {{0, 1}, {1, 1}, {2, 2}, {57, 57}};
    for (auto [stored, used] : wheelies) {
        p.setInt("arvowheelie", stored);
        bike.laskearvoo();
        EXPECT_EQ(bike.wheeliearvo, used) << stored;
    }
    for (int variant : {2, 3, 4, 5}) {
        p.setInt("7parts10", variant);
        // Starting from 12 proves the refill: a tank already at 300 would pass without being
        // written.
        bike.nosmaara = 12.0f;
        bike.laskearvoo();
        EXPECT_EQ(bike.nitroon, 1) << variant;
        EXPECT_EQ(bike.nosmaara, 300.0f);
        EXPECT_TRUE(world.find("nitrobutton").transform().child(0).gameObject().activeSelf());
    }
    // These run after the variants that switch nitro on, so variant 0 has to undo an active state.
    // The button is moved away to x 9999, and that position is what is checked.
    for (int variant : {0, 1}) {
        p.setInt("7parts10", variant);
        bike.laskearvoo();
        EXPECT_EQ(bike.nitroon, 0) << variant;
        EXPECT_EQ(world.find("nitrobutton").transform().position().x, 9999.0f);
    }
}

TEST_F(BikeControlTest, BigBikesGetLongSuspensionWithAHighTarget) {
    BikeControl& small = spawn(11);
    EXPECT_FLOAT_EQ(small.wheels[0].collider->suspensionDistance(), 0.3f);
    EXPECT_FLOAT_EQ(small.wheels[1].collider->targetPosition(), 0.5f);
    world.destroy(small.gameObject());
    frames(1);
    BikeControl& big = spawn(12);
    for (auto& w : big.wheels) {
        EXPECT_FLOAT_EQ(w.collider->suspensionDistance(), 1.0f);
        EXPECT_FLOAT_EQ(w.collider->targetPosition(), 0.9f);
    }
}

TEST_F(BikeControlTest, GripPartAddsStiffnessOnEveryCallAndRpmUpgradeAddsBrakeTorque) {
    eng::Preferences::instance().setInt("mopo7rpm", 3);
    BikeControl& bike = spawn(7);
    frames(1);
    EXPECT_FLOAT_EQ(bike.bikeSetting.brakePower, 8000.0f + 9000.0f);
    // Called twice on purpose: the part's stiffness accumulates, so an extra call changes the
    // grip. Both the controller's own value and the one in bikeSetting must follow.
    bike.jatkonmaara = 2;
    bike.laskejatko();
    bike.laskejatko();
    EXPECT_NEAR(bike.omastiffness, 1.6f, 1e-6f);
    EXPECT_NEAR(bike.bikeSetting.stiffness, 1.6f, 1e-6f);
}

TEST_F(BikeControlTest, BecomesReadyOneSecondAfterStartAndShowsTheOdometer) {
    eng::Preferences::instance().setFloat("odometer7", 0.5f);
    BikeControl& bike = spawn(7);
    // Checks at 0.9 s and 1.1 s bracket the one-second mark without depending on the exact step.
    seconds(0.9f);
    EXPECT_EQ(bike.ready, 0);
    seconds(0.2f);
    EXPECT_EQ(bike.ready, 1);
    EXPECT_NEAR(bike.odometer, 0.5f, 1e-3f);   // plus the few millimetres of settling
    bike.odometer = 2.0f;
    bike.savetaodo();
    EXPECT_FLOAT_EQ(eng::Preferences::instance().getFloat("odometer7"), 2.0f);
}

TEST_F(BikeControlTest, GearChangesAreLockedForHalfASecond) {
    eng::Preferences::instance().setInt("gears", 1);   // manual box
    BikeControl& bike = spawn(7);
    frames(1);
    ASSERT_EQ(bike.currentGear, 1);
    // The attempts come at 0, 0.3 and 0.55 s. The second is ignored and must not restart the lock,
    // or the third, only 0.25 s after it, would be refused too.
    bike.ShiftUp();
    seconds(0.3f);
    bike.ShiftUp();
    EXPECT_EQ(bike.currentGear, 2);
    seconds(0.25f);
    bike.ShiftUp();
    EXPECT_EQ(bike.currentGear, 3);
}

TEST_F(BikeControlTest, ManualBoxGoesReverseNeutralThenGears) {
    eng::Preferences::instance().setInt("gears", 1);
    BikeControl& bike = spawn(7);
    frames(1);
    struct Step {
        bool up;
        int gear;
        bool neutral;
    };
    // Reverse and neutral both have currentGear 0, and only NeutralGear tells them apart, so each
    // step checks the two together.
    const Step sequence[] = {
        {false, 0, true},    // gear 1 down to neutral
        {false, 0, false},   // neutral down to reverse
        {false, 0, false},   // already in reverse: ignored
        {true, 0, true},     // reverse up to neutral
        {true, 1, false},    // neutral up to first
        {true, 2, false},
    };
    for (const auto& s : sequence) {
        // Low revs keep these downshifts from kicking the rear loose, which the suttaa check at
        // the end relies on.
        bike.motorRPM = 1000.0f;
        if (s.up) bike.ShiftUp(); else bike.ShiftDown();
        EXPECT_EQ(bike.currentGear, s.gear);
        EXPECT_EQ(bike.NeutralGear, s.neutral);
        // Waiting past the shift lock means the ignored downshift is refused because the box is in
        // reverse, not because it is locked.
        seconds(0.6f);
    }
    EXPECT_EQ(bike.suttaa, 0);
}

TEST_F(BikeControlTest, HardManualDownshiftKicksTheRearLoose) {
    eng::Preferences::instance().setInt("gears", 1);
    BikeControl& bike = spawn(7);
    frames(1);
    bike.currentGear = 3;
    bike.Wheelie = 12.0f;
    bike.motorRPM = 3500.0f;
    bike.ShiftDown();
    EXPECT_EQ(bike.currentGear, 2);
    EXPECT_EQ(bike.Wheelie, 0.0f);
    EXPECT_EQ(bike.suttaa, 1);
    EXPECT_EQ(bike.suttas, 1);

    // The flags are cleared so the second half sees only its own downshift: 3500 revs set them,
    // 2500 must not.
    bike.suttaa = bike.suttas = 0;
    seconds(0.2f);
    bike.motorRPM = 2500.0f;
    bike.ShiftDown();
    EXPECT_EQ(bike.currentGear, 1);
    EXPECT_EQ(bike.suttaa, 0);
}

TEST_F(BikeControlTest, BrakeFromStandstillInReverseDrivesBackwardsUpToTheLimit) {
    BikeControl& bike = spawn(7);
    seconds(1.5f);
    bike.accelBack = -1.0f;
    seconds(12.0f);
    const eng::Transform& t = bike.transform();
    EXPECT_EQ(bike.currentGear, 0);
    // Speed is positive in reverse as well, so the direction has to be proved by the position
    // below.
    EXPECT_GT(bike.speed, 20.0f);
    EXPECT_LE(bike.speed, bike.bikeSetting.LimitBackwardSpeed + 5.0f);
    EXPECT_LT(t.position().z, -5.0f);   // it went backwards from the spawn
}

TEST_F(BikeControlTest, BothPedalsBrakeOnlyTheRear) {
    BikeControl& bike = spawn(7);
    seconds(1.5f);
    bike.accelFwd = 1.0f;
    seconds(1.0f);
    // Taken with the throttle alone, so the later comparison shows that adding the brake leaves
    // the front torque as it was, whatever its value.
    const float front = bike.wheels[0].collider->brakeTorque();
    bike.accelBack = -1.0f;
    steps(2);
    EXPECT_TRUE(bike.brake);
    EXPECT_FLOAT_EQ(bike.wheels[1].collider->brakeTorque(), bike.bikeSetting.brakePower);
    EXPECT_FLOAT_EQ(bike.wheels[0].collider->brakeTorque(), front);
}

TEST_F(BikeControlTest, NitroBurnsOneUnitPerStepUntilTheTankRunsDry) {
    eng::Preferences::instance().setInt("7parts10", 3);
    BikeControl& bike = spawn(7);
    seconds(1.5f);
    ASSERT_EQ(bike.nosmaara, 300.0f);
    bike.nos = 1.0f;
    // At one unit a step, 299 steps leave 1 of 300 and nitro still runs. The 300th empties the
    // tank, clears nos and hides the button's child.
    steps(299);
    EXPECT_EQ(bike.nos, 1.0f);
    EXPECT_EQ(bike.nosmaara, 1.0f);
    EXPECT_TRUE(bike.bikeParticles.shiftParticle2->activeSelf());
    steps(1);
    EXPECT_EQ(bike.nos, 0.0f);
    EXPECT_FALSE(world.find("nitrobutton").transform().child(0).gameObject().activeSelf());
    steps(1);
    EXPECT_FALSE(bike.bikeParticles.shiftParticle2->activeSelf());
}

TEST_F(BikeControlTest, BackfireLockReArmsAfter301Steps) {
    eng::Preferences::instance().setInt("shadow", 1);   // the level that shows the exhaust fire
    BikeControl& bike = spawn(7);
    steps(1);
    // Capture starts after the spawn, so only messages from the calls under test count; the
    // closing loop fails on any line that mentions BikeControl.
    eng::LogCapture log;
    bike.speed = 50.0f;
    bike.motorRPM = 3500.0f;
    bike.paukkuu();   // before the set-up routine found "tuli": still safe
    ASSERT_EQ(bike.paukkui, 1);
    EXPECT_TRUE(world.find("tuli").transform().child(0).gameObject().activeSelf());
    steps(300);
    EXPECT_EQ(bike.paukkui, 1);
    steps(1);
    EXPECT_EQ(bike.paukkui, 0);
    EXPECT_EQ(bike.paukkuitimer, 0.0f);
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("BikeControl"), std::string::npos) << line;
}

TEST_F(BikeControlTest, AHardDownshiftBeforeTheSetUpRoutineIsSafe) {
    eng::Preferences::instance().setInt("gears", 1);
    eng::Preferences::instance().setInt("shadow", 3);
    BikeControl& bike = spawn(7);
    // One step is far short of the one-second set-up, so the downshift below runs before it.
    steps(1);
    eng::LogCapture log;
    bike.currentGear = 3;
    bike.motorRPM = 4000.0f;
    bike.ShiftDown();
    EXPECT_EQ(bike.suttaa, 1);
    EXPECT_TRUE(world.find("tuli").transform().child(0).gameObject().activeSelf());
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("BikeControl"), std::string::npos) << line;
}

TEST_F(BikeControlTest, ABikeSpawnedInTheAirHasNoWheelEffectsToSwitchOff) {
    BikeControl& bike = spawn(7);
    // Raised before the first step, so neither wheel has touched the ground when the stepping
    // begins.
    bike.transform().setPosition(eng::Vec3(0.0f, 6.0f, 0.0f));
    eng::LogCapture log;
    steps(20);   // both wheels in the air before any effect exists
    EXPECT_FALSE(bike.Particle[0]);
    EXPECT_FALSE(bike.Particle[1]);
    seconds(2.0f);   // lands: the effects are made on the first contact
    EXPECT_TRUE(bike.Particle[1]);
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("BikeControl"), std::string::npos) << line;
}

}  // namespace
