// The accelerometer and gyroscope: the desktop tilt from keys and the stick, a real sensor's
// readings, and a value set directly.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/input/input.h"
#include "tests/engine/input/input_test_events.h"

using namespace eng;
using namespace input_test;

namespace {

// The fixed step used for most frames here; tests that compare frame rates pass their own.
constexpr float kFrame = Time::headlessFrame;

// The steering thresholds of tilt input: a little, twice as hard, full.
constexpr float kSteerStart = 0.03f;
constexpr float kSteerDouble = 0.2f;
constexpr float kSteerFull = 0.4f;

struct TiltCase {
    SDL_Keycode key;
    // Multiplied into x so that leaning left and leaning right can be checked with the same
    // inequalities: a left key's x of -0.4 becomes 0.4.
    float sign;
};
void PrintTo(const TiltCase& c, std::ostream* os) { *os << keyName(c.key); }

class DesktopTiltRamp : public ::testing::TestWithParam<TiltCase> {};

TEST_P(DesktopTiltRamp, HoldingAKeySweepsThroughTheSteeringThresholdsAndLettingGoReturnsToZero) {
    const TiltCase c = GetParam();
    Input input;
    input.bindings().loadDesktopDefaults();
    // One key-down is enough: each later beginFrame moves the tilt on by its time step while the
    // key stays down.
    input.handleSdlEvent(keyEvent(c.key, true));

    // Seconds at which |x| first passes each threshold, and the frames spent between them.
    std::optional<float> passed[3];
    const float thresholds[3] = {kSteerStart, kSteerDouble, kSteerFull};
    int framesBetween[2] = {0, 0};
    float previous = 0.0f;
    for (int frame = 1; frame <= 60; ++frame) {
        input.beginFrame(kFrame);
        const float x = input.acceleration().x * c.sign;
        // Equal values are allowed, so the tilt may stay level once it has reached its limit.
        ASSERT_GE(x, previous) << "frame " << frame << ": the tilt only grows while the key is held";
        ASSERT_LE(x, 1.0f);
        previous = x;
        // Each threshold keeps only its first crossing. Frames count from 1, so frame * kFrame is
        // the time elapsed at the end of that frame.
        for (int i = 0; i < 3; ++i)
            if (!passed[i] && x > thresholds[i]) passed[i] = frame * kFrame;
        // The bands leave out their lower edge and include their upper one, matching the strict
        // comparison above: x = 0.2 still belongs to the first band and has not yet passed
        // kSteerDouble.
        if (x > kSteerStart && x <= kSteerDouble) ++framesBetween[0];
        if (x > kSteerDouble && x <= kSteerFull) ++framesBetween[1];
        const Vec3 a = input.acceleration();
        // Tilting has to turn the gravity vector, not just set x. With x at 0.6, y and z together
        // must shrink to a length of 0.8, because 0.36 + 0.64 = 1.
        ASSERT_NEAR(std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z), 1.0f, 1e-5f) << "one g, always";
    }
    ASSERT_TRUE(passed[0] && passed[1] && passed[2]);
    EXPECT_LT(*passed[0], *passed[1]);
    EXPECT_LT(*passed[1], *passed[2]);
    EXPECT_GT(*passed[2], 0.25f) << "full steering is not reached at once";
    EXPECT_LT(*passed[2], 0.45f) << "full steering is reached in about a third of a second";
    EXPECT_GE(framesBetween[0], 3) << "the soft steering band is passed through, not jumped";
    EXPECT_GE(framesBetween[1], 3) << "the doubled steering band is passed through, not jumped";

    input.handleSdlEvent(keyEvent(c.key, false));
    int framesToRest = 0;
    // The exact comparison needs the ramp to land on zero and not merely approach it. The cap of
    // 120 frames ends the loop if it never does, and the check after it then fails.
    while (input.acceleration().x != 0.0f && framesToRest < 120) {
        input.beginFrame(kFrame);
        ++framesToRest;
    }
    EXPECT_EQ(input.acceleration().x, 0.0f);
    EXPECT_LT(framesToRest, 60) << "back to level within a second";
    // One more frame shows that the ramp does not overshoot zero and swing to the other side.
    input.beginFrame(kFrame);
    EXPECT_EQ(input.acceleration().x, 0.0f) << "and it stays there";
}

INSTANTIATE_TEST_SUITE_P(Keys, DesktopTiltRamp, ::testing::Values(
    TiltCase{SDLK_RIGHT, 1.0f}, TiltCase{SDLK_d, 1.0f}, TiltCase{SDLK_LEFT, -1.0f}, TiltCase{SDLK_a, -1.0f}));

// Leaning back 45 degrees splits one g equally between y and z: each is -sin 45, about -0.7071. No
// bindings are loaded and no sensor is registered, so this is the bare desktop default.
TEST(DesktopTilt, AtRestThePhoneReadsLeanedBackInLandscape) {
    Input input;
    input.beginFrame(kFrame);
    const Vec3 a = input.acceleration();
    EXPECT_EQ(input.accelerationSource(), AccelerationSource::Desktop);
    EXPECT_EQ(a.x, 0.0f);
    EXPECT_NEAR(a.y, -0.7071f, 1e-4f);
    EXPECT_NEAR(a.z, -0.7071f, 1e-4f);
}

TEST(DesktopTilt, OppositeKeysCancelAndTheRampIsTheSameAtAnyFrameRate) {
    Input slow;
    Input fast;
    for (Input* input : {&slow, &fast}) {
        input->bindings().loadDesktopDefaults();
        input->setKey(SDLK_RIGHT, true);
    }
    // Both runs cover 0.25 s, as 5 steps of 0.05 and as 25 steps of 0.01. The small tolerance
    // allows for rounding in the longer sum.
    for (int i = 0; i < 5; ++i) slow.beginFrame(0.05f);
    for (int i = 0; i < 25; ++i) fast.beginFrame(0.01f);
    EXPECT_NEAR(slow.desktopTilt(), fast.desktopTilt(), 1e-5f);

    // Right is still down, so the two directions add up to 0 and the tilt has to return fully to
    // level, just as if both keys were up.
    slow.setKey(SDLK_LEFT, true);
    for (int i = 0; i < 30; ++i) slow.beginFrame(kFrame);
    EXPECT_EQ(slow.desktopTilt(), 0.0f);
}

TEST(DesktopTilt, TheStickTiltsPastItsDeadZone) {
    Input input;
    // 3000 of 32767 is about 0.09. No key bindings are loaded, so the stick is the only input
    // acting on the tilt.
    input.handleSdlEvent(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000));   // within the dead zone
    for (int i = 0; i < 30; ++i) input.beginFrame(kFrame);
    EXPECT_EQ(input.desktopTilt(), 0.0f);
    // The negative end of the axis goes one further than the positive end. Dividing by 32767 alone
    // would give about -1.00003, which is outside the tolerance of the check below.
    input.handleSdlEvent(padAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768));
    for (int i = 0; i < 90; ++i) input.beginFrame(kFrame);
    EXPECT_FLOAT_EQ(input.desktopTilt(), -1.0f);
}

TEST(DesktopTilt, TheGyroscopeReadsTheTurnOnlyWhileSwitchedOn) {
    Input input;
    input.bindings().loadDesktopDefaults();
    input.setKey(SDLK_RIGHT, true);
    // By the second frame the tilt is already changing, so the zero below comes from the gyroscope
    // being off and not from a phone at rest.
    input.beginFrame(kFrame);
    input.beginFrame(kFrame);
    EXPECT_EQ(input.gyroRotationRate(), Vec3(0.0f));
    input.setGyroEnabled(true);
    // The key is still down and the ramp is only three frames old, so the tilt is still turning in
    // this frame and the rate is not zero.
    input.beginFrame(kFrame);
    EXPECT_LT(input.gyroRotationRate().z, 0.0f) << "turning right is clockwise seen from the player";
    EXPECT_EQ(input.gyroRotationRate().x, 0.0f);
}

TEST(Acceleration, ASetValueHoldsUntilClearedOverKeysAndSensors) {
    Input input;
    input.bindings().loadDesktopDefaults();
    input.registerSensor(7, Input::SensorKind::Accelerometer);
    input.setAcceleration(Vec3(0.3f, -0.7f, -0.7f));
    input.setKey(SDLK_LEFT, true);
    // A held key and a sensor reading both compete with the set value, and neither may show
    // through while it is in force.
    input.handleSdlEvent(sensorUpdate(7, 0.0f, 0.0f, 9.80665f));
    for (int i = 0; i < 10; ++i) input.beginFrame(kFrame);
    EXPECT_EQ(input.accelerationSource(), AccelerationSource::Override);
    EXPECT_EQ(input.acceleration(), Vec3(0.3f, -0.7f, -0.7f));
    // Takes effect at once, without another beginFrame. The reading that arrived during the
    // override was kept, so the source becomes Device, not Desktop: 9.80665 m/s^2 divided by one
    // g, with the sign turned, is -1.
    input.clearAccelerationOverride();
    EXPECT_EQ(input.accelerationSource(), AccelerationSource::Device);
    EXPECT_NEAR(input.acceleration().z, -1.0f, 1e-6f);
}

// SDL reports m/s^2 of the supporting force along the device's portrait axes; the game reads
// gravity in g along the landscape screen's axes.
struct SensorCase {
    const char* name;
    ScreenOrientation orientation;
    Vec3 sdl;
    Vec3 expected;
};
void PrintTo(const SensorCase& c, std::ostream* os) { *os << c.name; }

class DeviceAccelerometer : public ::testing::TestWithParam<SensorCase> {};

TEST_P(DeviceAccelerometer, ReadsAsGravityAlongTheScreen) {
    const SensorCase& c = GetParam();
    Input input;
    input.setScreenOrientation(c.orientation);
    input.registerSensor(42, Input::SensorKind::Accelerometer);
    // The unknown id 99 must be ignored. Sensor 42 is registered but has sent nothing, so the
    // source also stays Desktop: it is the first reading that switches it, not the registration.
    input.handleSdlEvent(sensorUpdate(99, 1.0f, 2.0f, 3.0f));   // a sensor nobody opened
    EXPECT_EQ(input.accelerationSource(), AccelerationSource::Desktop);
    input.handleSdlEvent(sensorUpdate(42, c.sdl.x, c.sdl.y, c.sdl.z));
    input.beginFrame(kFrame);
    EXPECT_EQ(input.accelerationSource(), AccelerationSource::Device);
    const Vec3 a = input.acceleration();
    EXPECT_NEAR(a.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(a.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(a.z, c.expected.z, 1e-4f);
}

constexpr float g = 9.80665f;
// The sine and cosine of 45 degrees, so h * g is each axis's share of one g at that lean.
constexpr float h = 0.70710678f;

// In each case the reading is divided by g and its sign turned, because SDL gives the supporting
// force and the game wants gravity; the axes are then mapped to the screen. In LandscapeLeft,
// device x becomes screen -y, so h * g reads as -h, and device y becomes screen x, so 0.4 * g
// reads as 0.4. LandscapeRight is turned the other way, so there -0.4 * g on device y gives the
// same 0.4.
INSTANTIATE_TEST_SUITE_P(Sensors, DeviceAccelerometer, ::testing::Values(
    // Top edge on the left, leaned back 45 degrees: the device's right edge points up.
    SensorCase{"LandscapeLeftAtRest", ScreenOrientation::LandscapeLeft, {h * g, 0, h * g}, {0, -h, -h}},
    // Turned right: the screen's right edge (the device's bottom edge) goes down.
    SensorCase{"LandscapeLeftTurnedRight", ScreenOrientation::LandscapeLeft, {0, 0.4f * g, 0}, {0.4f, 0, 0}},
    SensorCase{"LandscapeRightTurnedRight", ScreenOrientation::LandscapeRight, {0, -0.4f * g, 0}, {0.4f, 0, 0}},
    SensorCase{"PortraitUpright", ScreenOrientation::Portrait, {0, g, 0}, {0, -1, 0}},
    SensorCase{"FlatFaceUp", ScreenOrientation::LandscapeLeft, {0, 0, g}, {0, 0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
