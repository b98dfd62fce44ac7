/*
 * Pins down the engine's helpers for angles in degrees, rotations and smoothing. Many tests run
 * tables of inputs against expected values; others simulate frames, feeding each result and its
 * velocity into the next call and checking a property at every step. Rotations are mostly compared
 * through sameRotation, because a quaternion and its negative turn vectors alike, and Euler angles
 * read back must fall in one fixed range. The cases also settle the conventions: right is +x, up
 * is +y, forward is +z, and a positive turn about y takes forward to right.
 */
#include "engine/core/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/random.h"

namespace {

using eng::Quat;
using eng::Vec3;

constexpr float vecTolerance = 1e-5f;
// Angles run up to 360, where neighbouring floats are about 3e-5 apart, so vecTolerance would be
// finer than the numbers themselves.
constexpr float degreeTolerance = 1e-3f;

void expectVecNear(Vec3 actual, Vec3 expected, float tolerance = vecTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// q and -q are the same rotation.
bool sameRotation(Quat a, Quat b, float tolerance = 1e-5f) {
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // the absolute value makes q and -q count as equal. A cosine is flat near 1, so the default
    // tolerance accepts rotations up to about half a degree apart.
    return std::fabs(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))) - 1.0f) < tolerance;
}

// A pitch beyond straight up or down can also be written as a smaller pitch with y and z half a
// turn further, so x only needs 0 to 90 and 270 to 360. The range is half-open: 360 itself must
// read as 0. NaN fails every comparison and is rejected too.
bool inReadBackRange(Vec3 e) {
    const auto inTurn = [](float a) { return a >= 0.0f && a < 360.0f; };
    return inTurn(e.x) && inTurn(e.y) && inTurn(e.z) && (e.x <= 90.0f || e.x >= 270.0f);
}

struct TurnCase {
    Vec3 euler;
    Vec3 input;
    Vec3 expected;
};

TEST(Angles, EulerTurnsVectorsZThenXThenY) {
    const std::vector<TurnCase> cases = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
        {{0, 180, 0}, {1, 0, 0}, {-1, 0, 0}},
        // Order: z takes right to up, then x takes up to forward; y first would end at -z.
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
        // z takes right to up, which y then leaves alone.
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
        // x takes forward to down, which y leaves alone; z (applied first) does not move forward.
        {{90, 90, 45}, {0, 0, 1}, {0, -1, 0}},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        // Comparing the turned vector, not the quaternion's components, checks the axis order and
        // the direction of each turn without depending on the quaternion's sign.
        expectVecNear(eng::eulerToQuat(c.euler) * c.input, c.expected);
    }
}

struct ReadBackCase {
    Vec3 input;
    Vec3 expected;
};

TEST(Angles, EulerReadsBackNormalised) {
    // An x beyond the vertical folds back to 180 - x while y and z each gain half a turn: 135, 45,
    // 60 becomes 45, 225, 240, and -100, 10, 0 becomes 280, 190, 180. Angles that need no fold are
    // only wrapped, as -10 to 350.
    const std::vector<ReadBackCase> cases = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{100, 0, 0}, {80, 180, 180}},
        {{135, 45, 60}, {45, 225, 240}},
        {{180, 0, 0}, {0, 180, 180}},
        {{-100, 10, 0}, {280, 190, 180}},
        {{45, 370, -720}, {45, 10, 0}},
        {{-45, 0, 0}, {315, 0, 0}},
        {{89.5f, 10, 20}, {89.5f, 10, 20}},
        {{0, 359.5f, 0}, {0, 359.5f, 0}},
        // Straight up or down: z reads 0 and y carries y - z (up) or y + z (down).
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 10}, {90, 20, 0}},
        {{-90, 30, 10}, {270, 40, 0}},
        {{270, 0, 0}, {270, 0, 0}},
    };
    for (const ReadBackCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "input " << c.input.x << "," << c.input.y << "," << c.input.z);
        const Vec3 back = eng::quatToEuler(eng::eulerToQuat(c.input));
        EXPECT_TRUE(inReadBackRange(back)) << back.x << "," << back.y << "," << back.z;
        // Compared across the 0/360 seam.
        EXPECT_NEAR(eng::deltaAngle(back.x, c.expected.x), 0.0f, degreeTolerance) << back.x;
        EXPECT_NEAR(eng::deltaAngle(back.y, c.expected.y), 0.0f, degreeTolerance) << back.y;
        EXPECT_NEAR(eng::deltaAngle(back.z, c.expected.z), 0.0f, degreeTolerance) << back.z;
        // Several triples can name one rotation, so this check stands apart from the table:
        // whichever triple comes back must rebuild the rotation it was read from.
        EXPECT_TRUE(sameRotation(eng::eulerToQuat(back), eng::eulerToQuat(c.input)));
    }
}

TEST(Angles, EulerReadBackOfAnyRotationIsTheSameRotation) {
    // The fixed seed repeats the same inputs in each run, so a failure can be reproduced.
    eng::Random random(17);
    for (int i = 0; i < 2000; ++i) {
        const Vec3 input(random.range(-720.0f, 720.0f), random.range(-720.0f, 720.0f), random.range(-720.0f, 720.0f));
        const Quat q = eng::eulerToQuat(input);
        const Vec3 back = eng::quatToEuler(q);
        ASSERT_TRUE(inReadBackRange(back)) << back.x << "," << back.y << "," << back.z;
        ASSERT_TRUE(sameRotation(eng::eulerToQuat(back), q)) << input.x << "," << input.y << "," << input.z;
    }
}

TEST(Angles, EulerReadBackNormalisesItsInput) {
    const Quat q = eng::eulerToQuat(Vec3(20, 40, 60));
    // Scaling a quaternion does not change the rotation it stands for, but the read-back formulas
    // need unit length. The zero quaternion below cannot be normalised and must read as zero
    // angles, not NaN.
    expectVecNear(eng::quatToEuler(q * 3.0f), Vec3(20, 40, 60), degreeTolerance);
    expectVecNear(eng::quatToEuler(Quat(0, 0, 0, 0)), Vec3(0));
}

TEST(Angles, AngleAxisTurnsAboutAnyLengthAxis) {
    EXPECT_TRUE(sameRotation(eng::angleAxis(90, Vec3(0, 2, 0)), eng::eulerToQuat(Vec3(0, 90, 0))));
    EXPECT_TRUE(sameRotation(eng::angleAxis(-30, Vec3(5, 0, 0)), eng::eulerToQuat(Vec3(-30, 0, 0))));
    // A third of a turn about the diagonal passes the axes round in a cycle: x goes to y, y to z
    // and z to x.
    expectVecNear(eng::angleAxis(120, Vec3(1, 1, 1)) * Vec3(1, 0, 0), Vec3(0, 1, 0));
    // A zero axis gives no direction to turn about, so the result is no turn at all.
    EXPECT_TRUE(sameRotation(eng::angleAxis(45, Vec3(0)), eng::identityRotation()));
}

TEST(Angles, NormalizeAndRepeatWrapIntoOneTurn) {
    struct Case {
        float t = 0.0f;
        float length = 0.0f;
        float repeated = 0.0f;
    };
    // The result counts up from the multiple of length at or below t. For -0.5 and length 2 that
    // multiple is -2, giving 1.5, where a plain fmod would return -0.5. A length of 0 gives 0 in
    // place of a division by zero.
    const std::vector<Case> repeats = {
        {370, 360, 10}, {-10, 360, 350}, {360, 360, 0}, {5, 2.5f, 0}, {-0.5f, 2, 1.5f}, {7, 0, 0},
    };
    for (const Case& c : repeats) EXPECT_NEAR(eng::repeat(c.t, c.length), c.repeated, 1e-5f) << c.t;

    struct Wrap {
        float degrees = 0.0f;
        float normalised = 0.0f;
    };
    // The last case is the awkward one: -1e-6 + 360 rounds to exactly 360 in float, which lies
    // outside the range, so it has to come out as 0.
    const std::vector<Wrap> wraps = {
        {0, 0}, {-0.0f, 0}, {360, 0}, {-360, 0}, {725, 5}, {-90, 270}, {359.5f, 359.5f}, {-1e-6f, 0},
    };
    for (const Wrap& w : wraps) {
        const float n = eng::normalizeDegrees(w.degrees);
        EXPECT_GE(n, 0.0f) << w.degrees;
        EXPECT_LT(n, 360.0f) << w.degrees;
        // Negative zero passes the check for at least 0, so only the sign bit gives it away.
        EXPECT_FALSE(std::signbit(n)) << w.degrees;
        EXPECT_NEAR(n, w.normalised, 1e-4f) << w.degrees;
    }
}

TEST(Angles, DeltaAngleIsShortestSignedTurn) {
    struct Case {
        float current = 0.0f;
        float target = 0.0f;
        float delta = 0.0f;
    };
    // The result lies above -180 and up to 180. From 0 to 190 the long way is cut to -170. An
    // exact half turn has no shorter side and counts as positive in both directions, so 0 to 180
    // and 180 to 0 both give 180.
    const std::vector<Case> cases = {
        {350, 10, 20}, {10, 350, -20}, {0, 0, 0},     {0, 180, 180}, {180, 0, 180},
        {0, -180, 180}, {90, 270, 180}, {270, 90, 180}, {0, 190, -170}, {0, 540, 180},
        {720, 10, 10}, {-10, 10, 20},  {30, -30, -60}, {0, 179.5f, 179.5f}, {0, 180.5f, -179.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(eng::deltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current << " to " << c.target;
    }
}

TEST(Angles, MoveTowardsStepsAndStopsOnTarget) {
    struct Case {
        float current = 0.0f;
        float target = 0.0f;
        float maxDelta = 0.0f;
        float expected = 0.0f;
    };
    // maxDelta is a distance without a sign, so the same 3 moves 0 up to 3 and 10 down to 7. A
    // step that would reach or pass the target returns the target.
    const std::vector<Case> scalars = {
        {0, 10, 3, 3}, {10, 0, 3, 7}, {0, 10, 20, 10}, {0, 10, 10, 10}, {5, 5, 1, 5}, {-2, -8, 1.5f, -3.5f},
    };
    for (const Case& c : scalars) {
        EXPECT_FLOAT_EQ(eng::moveTowards(c.current, c.target, c.maxDelta), c.expected) << c.current;
    }
    // A partial step is not wrapped: from 0 towards 270 the short way is -90, so 30 degrees lead
    // to -30 and not 330. On arrival the target comes back as given, so 350 towards 10 ends at 10
    // and not at 370.
    const std::vector<Case> angles = {
        {350, 10, 5, 355}, {350, 10, 30, 10}, {10, 350, 5, 5}, {0, 270, 30, -30}, {90, 90, 5, 90},
    };
    for (const Case& c : angles) {
        EXPECT_FLOAT_EQ(eng::moveTowardsAngle(c.current, c.target, c.maxDelta), c.expected) << c.current;
    }

    expectVecNear(eng::moveTowards(Vec3(0), Vec3(3, 4, 0), 1.0f), Vec3(0.6f, 0.8f, 0));
    // The target is 5 away, so this step just reaches it. Exact equality requires the target
    // itself and not a sum that comes close to it.
    EXPECT_EQ(eng::moveTowards(Vec3(0), Vec3(3, 4, 0), 5.0f), Vec3(3, 4, 0));
    Vec3 walker(1, 1, 1);
    // The way is 5 long, so the walker arrives about halfway through the loop, and the remaining
    // steps must leave it exactly there without jitter.
    for (int i = 0; i < 10; ++i) walker = eng::moveTowards(walker, Vec3(-2, 5, 1), 1.0f);
    EXPECT_EQ(walker, Vec3(-2, 5, 1));
}

TEST(Angles, LerpFamily) {
    EXPECT_FLOAT_EQ(eng::lerp(0, 10, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(eng::lerp(0, 10, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(eng::lerp(0, 10, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(eng::lerpUnclamped(0, 10, 1.5f), 15.0f);
    EXPECT_FLOAT_EQ(eng::lerpUnclamped(0, 10, -0.5f), -5.0f);

    EXPECT_FLOAT_EQ(eng::inverseLerp(0, 10, 5), 0.5f);
    // A falling range works too: (2.5 - 10) / (0 - 10) is 0.75.
    EXPECT_FLOAT_EQ(eng::inverseLerp(10, 0, 2.5f), 0.75f);
    EXPECT_FLOAT_EQ(eng::inverseLerp(0, 10, 20), 1.0f);
    // Equal ends leave nothing to divide by, and the result is 0.
    EXPECT_FLOAT_EQ(eng::inverseLerp(3, 3, 3), 0.0f);

    EXPECT_FLOAT_EQ(eng::lerpAngle(350, 10, 0.5f), 360.0f);  // the short way, not back through 180
    // The short way from 10 to 350 is -20, and a quarter of that leads to 5. As the line above
    // shows with 360, the result is not wrapped into one turn.
    EXPECT_FLOAT_EQ(eng::lerpAngle(10, 350, 0.25f), 5.0f);
    EXPECT_FLOAT_EQ(eng::lerpAngle(0, 90, 2.0f), 90.0f);

    EXPECT_FLOAT_EQ(eng::smoothStep(0, 10, 0.5f), 5.0f);
    // The eased fraction is t * t * (3 - 2t): 0.0625 * 2.5 is 0.15625, times 10 gives 1.5625.
    EXPECT_FLOAT_EQ(eng::smoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(eng::smoothStep(2, 4, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(eng::smoothStep(2, 4, 3.0f), 4.0f);
    EXPECT_FLOAT_EQ(eng::clamp01(-0.5f), 0.0f);
    EXPECT_FLOAT_EQ(eng::clamp01(1.5f), 1.0f);
}

struct DampCase {
    float start = 0.0f;
    float target = 0.0f;
    float smoothTime = 0.0f;
    float deltaTime = 0.0f;
    float velocity = 0.0f;  // carried in from earlier frames
};

TEST(Angles, SmoothDampConvergesWithoutOvershoot) {
    const std::vector<DampCase> cases = {
        {0, 10, 0.3f, 1.0f / 60.0f},
        {10, 0, 0.3f, 1.0f / 60.0f},
        {-5, 5, 1.0f, 1.0f / 30.0f},
        {0, 10, 0.1f, 1.0f},      // a step much longer than the smoothing time
        {0, 10, 0.0f, 1.0f / 60.0f},  // smoothing time clamped up, not divided by zero
        {3, -7, 1e-9f, 0.5f},
        {0, 1, 0.3f, 1.0f / 60.0f, 200.0f},    // arriving fast: must stop on the target
        {5, -5, 0.5f, 1.0f / 60.0f, -400.0f},
    };
    for (const DampCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.target << " in " << c.smoothTime);
        float value = c.start;
        float velocity = c.velocity;
        // Multiplying by the direction turns falling cases into rising ones, so a single pair of
        // checks serves both.
        const float direction = c.target > c.start ? 1.0f : -1.0f;
        float seconds = 0.0f;
        // Bounded by simulated time, because the steps range from 1/60 s to a whole second. With a
        // smoothing time of 0.1 and a step of 1, the limit of 2.5 s allows just three calls to
        // arrive.
        while (seconds < 5.0f * std::max(c.smoothTime, 0.01f) + 2.0f) {
            // The call updates velocity in place. Value and velocity together are the state of the
            // motion, so both have to be passed on from frame to frame.
            const float next = eng::smoothDamp(value, c.target, velocity, c.smoothTime, c.deltaTime);
            ASSERT_TRUE(std::isfinite(next));
            ASSERT_GE((next - value) * direction, 0.0f) << "turned back at " << seconds << " s";
            ASSERT_LE((next - c.target) * direction, 0.0f) << "passed the target at " << seconds << " s";
            value = next;
            seconds += c.deltaTime;
        }
        EXPECT_NEAR(value, c.target, 0.01f);
    }
}

TEST(Angles, SmoothDampTakesAboutTheSmoothingTime) {
    // A critically damped spring covers most of the way in a couple of smoothing times.
    float value = 0.0f;
    float velocity = 0.0f;
    // Sixty frames make one second, which is two smoothing times. The lower bound below catches a
    // motion that lags, and the upper one catches a jump straight to the target.
    for (int frame = 0; frame < 60; ++frame) value = eng::smoothDamp(value, 10.0f, velocity, 0.5f, 1.0f / 60.0f);
    EXPECT_GT(value, 5.0f);
    EXPECT_LT(value, 9.5f);
}

TEST(Angles, SmoothDampHoldsToMaxSpeed) {
    const float maxSpeed = 5.0f;
    const float dt = 1.0f / 60.0f;
    float value = 0.0f;
    float velocity = 0.0f;
    // Ten seconds at 5 units per second cover at most about 50, so the target at 100 stays out of
    // reach and the speed cap governs nearly the whole run. Passing 40 shows that the cap does not
    // slow the motion much below its limit.
    for (int frame = 0; frame < 600; ++frame) {
        const float next = eng::smoothDamp(value, 100.0f, velocity, 0.5f, dt, maxSpeed);
        ASSERT_LE((next - value) / dt, maxSpeed * 1.001f) << "frame " << frame;
        value = next;
    }
    EXPECT_GT(value, 40.0f);  // still moving at close to the cap
}

TEST(Angles, SmoothDampIsStillAtZeroDeltaTime) {
    float velocity = 3.5f;
    // A paused game passes a step of zero. A velocity computed as distance over time would then be
    // 0 / 0, so both the value and the velocity must come through untouched, even when the
    // smoothing time is zero as well.
    EXPECT_EQ(eng::smoothDamp(2.0f, 10.0f, velocity, 0.3f, 0.0f), 2.0f);
    EXPECT_EQ(velocity, 3.5f);
    EXPECT_EQ(eng::smoothDamp(2.0f, 10.0f, velocity, 0.0f, 0.0f), 2.0f);
    EXPECT_EQ(velocity, 3.5f);

    Vec3 vectorVelocity(1, 2, 3);
    EXPECT_EQ(eng::smoothDamp(Vec3(4, 5, 6), Vec3(0), vectorVelocity, 0.3f, 0.0f), Vec3(4, 5, 6));
    EXPECT_EQ(vectorVelocity, Vec3(1, 2, 3));

    float angleVelocity = -2.0f;
    EXPECT_EQ(eng::smoothDampAngle(350.0f, 10.0f, angleVelocity, 0.3f, 0.0f), 350.0f);
    EXPECT_EQ(angleVelocity, -2.0f);
}

TEST(Angles, SmoothDampVectorConvergesWithoutPassingTarget) {
    const Vec3 start(0, 0, 0);
    const Vec3 target(3, -4, 12);
    struct Case {
        float deltaTime = 0.0f;
        Vec3 velocity;  // carried in from earlier frames
    };
    // The last case starts at 20 times the target vector per second. The target is 13 away, so
    // that is 260 units per second straight at it, and one unchecked frame would cover about a
    // third of the way.
    for (const Case c : {Case{1.0f / 60.0f, Vec3(0)}, Case{1.0f, Vec3(0)}, Case{1.0f / 60.0f, target * 20.0f}}) {
        const float dt = c.deltaTime;
        Vec3 value = start;
        Vec3 velocity = c.velocity;
        float distance = glm::length(target - value);
        for (int frame = 0; frame < 300; ++frame) {
            value = eng::smoothDamp(value, target, velocity, 0.2f, dt);
            const float now = glm::length(target - value);
            ASSERT_LE(now, distance + 1e-5f) << "frame " << frame;
            // The dot product is positive only when the value lies beyond the plane through the
            // target at right angles to the path, which is what passing it means in three
            // dimensions.
            ASSERT_LE(glm::dot(target - start, value - target), 1e-5f) << "passed the target, frame " << frame;
            distance = now;
        }
        expectVecNear(value, target, 1e-3f);
    }

    // The speed cap bounds the length of the step, not each axis.
    Vec3 value(0);
    Vec3 velocity(0);
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < 120; ++frame) {
        const Vec3 next = eng::smoothDamp(value, Vec3(100, 100, 0), velocity, 0.5f, dt, 5.0f);
        // Limiting x and y to 5 each would allow about 7.07 along this diagonal and fail here.
        ASSERT_LE(glm::length(next - value) / dt, 5.0f * 1.001f);
        value = next;
    }
}

TEST(Angles, SmoothDampAngleTurnsTheShortWay) {
    struct Case {
        float start = 0.0f;
        float target = 0.0f;
    };
    // The short ways are 20, -20, -20 and 5 degrees. The last two start outside 0 to 360, so the
    // start angle must not be assumed to be wrapped.
    for (const Case c : {Case{350, 10}, Case{10, 350}, Case{-170, 170}, Case{720, 5}}) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.target);
        float angle = c.start;
        float velocity = 0.0f;
        float remaining = std::fabs(eng::deltaAngle(angle, c.target));
        EXPECT_LT(remaining, 180.0f);
        for (int frame = 0; frame < 300; ++frame) {
            angle = eng::smoothDampAngle(angle, c.target, velocity, 0.2f, 1.0f / 60.0f);
            // Measured as the shortest turn, so stepping across 0/360 does not look like a leap
            // away from the target.
            const float now = std::fabs(eng::deltaAngle(angle, c.target));
            ASSERT_LE(now, remaining + 1e-4f) << "frame " << frame;
            remaining = now;
        }
        EXPECT_NEAR(eng::deltaAngle(angle, c.target), 0.0f, 0.01f);
        // Never farther from the start than the short way: crossing 0/360, not going round.
        EXPECT_NEAR(std::fabs(angle - c.start), std::fabs(eng::deltaAngle(c.start, c.target)), 0.01f);
    }
}

TEST(Angles, SlerpAndLerpRotationTakeTheShortArc) {
    const Quat a = eng::identityRotation();
    const Quat b = eng::angleAxis(90, Vec3(0, 1, 0));
    const Quat half = eng::angleAxis(45, Vec3(0, 1, 0));
    EXPECT_TRUE(sameRotation(eng::slerp(a, b, 0.5f), half));
    // The dot product of a and -b is negative, so one sign has to be flipped before blending.
    // Otherwise the path would take the long arc, and its middle would be -135 degrees about y and
    // not 45.
    EXPECT_TRUE(sameRotation(eng::slerp(a, -b, 0.5f), half));  // -b is the same rotation as b
    EXPECT_TRUE(sameRotation(eng::slerp(a, b, 0.25f), eng::angleAxis(22.5f, Vec3(0, 1, 0))));
    EXPECT_TRUE(sameRotation(eng::slerp(a, b, 2.0f), b));
    EXPECT_TRUE(sameRotation(eng::slerp(a, b, -1.0f), a));
    // With equal ends the angle between them is zero, and the usual slerp division by its sine
    // must be avoided.
    EXPECT_TRUE(sameRotation(eng::slerp(b, b, 0.3f), b));

    EXPECT_TRUE(sameRotation(eng::lerpRotation(a, -b, 0.5f), half));
    EXPECT_TRUE(sameRotation(eng::lerpRotation(a, b, 3.0f), b));
    // A straight blend of two unit quaternions cuts inside the sphere. At 0.3 between these two
    // its length is only about 0.94, so the result has to be normalised again.
    EXPECT_NEAR(glm::length(eng::lerpRotation(a, b, 0.3f)), 1.0f, 1e-6f);
}

TEST(Angles, LookRotationPointsForwardAndKeepsUp) {
    const std::vector<Vec3> forwards = {
        {0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {1, 1, 1}, {0.3f, -0.8f, 0.2f}, {0, 0.5f, -3},
    };
    for (const Vec3& forward : forwards) {
        SCOPED_TRACE(testing::Message() << forward.x << "," << forward.y << "," << forward.z);
        const Quat q = eng::lookRotation(forward);
        // The forwards have different lengths, and only their direction may count.
        expectVecNear(q * Vec3(0, 0, 1), glm::normalize(forward));
        EXPECT_NEAR((q * Vec3(1, 0, 0)).y, 0.0f, vecTolerance);  // no roll: local right stays level
        EXPECT_GT((q * Vec3(0, 1, 0)).y, 0.0f);                  // and local up stays up
    }
    EXPECT_TRUE(sameRotation(eng::lookRotation(Vec3(1, 0, 0)), eng::eulerToQuat(Vec3(0, 90, 0))));
    EXPECT_TRUE(sameRotation(eng::lookRotation(Vec3(0, 0, -2)), eng::eulerToQuat(Vec3(0, 180, 0))));
    // Looking down reads as a positive pitch: a turn of +45 about x tips forward towards -y.
    EXPECT_TRUE(sameRotation(eng::lookRotation(Vec3(0, -1, 1)), eng::eulerToQuat(Vec3(45, 0, 0))));

    // A custom up rolls the frame: local up goes to world +x.
    expectVecNear(eng::lookRotation(Vec3(0, 0, 1), Vec3(1, 0, 0)) * Vec3(0, 1, 0), Vec3(1, 0, 0));

    // A zero vector points nowhere, so the result is no rotation.
    EXPECT_TRUE(sameRotation(eng::lookRotation(Vec3(0)), eng::identityRotation()));
    // Looking along up still points forward.
    expectVecNear(eng::lookRotation(Vec3(0, 2, 0)) * Vec3(0, 0, 1), Vec3(0, 1, 0));
    // When forward is parallel to up, their cross product is zero and gives no right axis, so
    // another one must be chosen. Only forward is checked, since the roll is then a free choice.
    expectVecNear(eng::lookRotation(Vec3(0, -1, 0)) * Vec3(0, 0, 1), Vec3(0, -1, 0));
}

TEST(Angles, AngleBetweenRotationsAndDirections) {
    const Quat identity = eng::identityRotation();
    EXPECT_NEAR(eng::angleBetween(identity, eng::angleAxis(30, Vec3(1, 0, 0))), 30.0f, degreeTolerance);
    // A turn of 190 one way is 170 the other way, and the smaller one is reported.
    EXPECT_NEAR(eng::angleBetween(identity, eng::angleAxis(190, Vec3(0, 1, 0))), 170.0f, degreeTolerance);
    // Half of 0.01 degrees has a cosine only about 4e-9 below 1, which float rounds to 1. An
    // arccosine of the dot product would thus return 0, so small angles need another formula. The
    // nearly parallel vectors further down make the same demand.
    EXPECT_NEAR(eng::angleBetween(identity, eng::angleAxis(0.01f, Vec3(0, 0, 1))), 0.01f, 1e-4f);
    const Quat q = eng::eulerToQuat(Vec3(10, 20, 30));
    EXPECT_NEAR(eng::angleBetween(q, -q), 0.0f, degreeTolerance);
    // The extra turn is applied in q's own frame, and the angle between the two results is 75
    // whatever q and the axis are.
    EXPECT_NEAR(eng::angleBetween(q, q * eng::angleAxis(75, Vec3(1, 2, 3))), 75.0f, degreeTolerance);

    EXPECT_NEAR(eng::angleBetween(Vec3(1, 0, 0), Vec3(0, 1, 0)), 90.0f, degreeTolerance);
    EXPECT_NEAR(eng::angleBetween(Vec3(1, 0, 0), Vec3(-2, 0, 0)), 180.0f, degreeTolerance);
    EXPECT_NEAR(eng::angleBetween(Vec3(1, 0, 0), Vec3(3, 3, 0)), 45.0f, degreeTolerance);
    EXPECT_NEAR(eng::angleBetween(Vec3(1, 0, 0), Vec3(1, 1e-4f, 0)), 0.0057296f, 1e-5f);
    EXPECT_EQ(eng::angleBetween(Vec3(0), Vec3(1, 0, 0)), 0.0f);
}

TEST(Angles, FromToRotationIsTheSmallestTurn) {
    struct Case {
        Vec3 from;
        Vec3 to;
    };
    const std::vector<Case> cases = {
        {{1, 0, 0}, {0, 1, 0}},  {{0, 0, 2}, {0, 0, 5}},  {{1, 0, 0}, {-1, 0, 0}},
        {{0, 1, 0}, {0, -3, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 2, 3}, {-3, 0.5f, 2}},
        {{1, 1, 0}, {-1, -1, 0.001f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << "," << c.from.z << " -> " << c.to.x
                                        << "," << c.to.y << "," << c.to.z);
        const Quat q = eng::fromToRotation(c.from, c.to);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
        // Opposite vectors such as x and -x have no single axis between them, as any perpendicular
        // one will do. The test therefore checks where the vector lands and not which quaternion
        // was chosen.
        expectVecNear(q * glm::normalize(c.from), glm::normalize(c.to), 1e-4f);
        // An added twist about the target direction would still land the vector correctly but make
        // the whole turn larger, so equal angles show that the turn is the smallest.
        EXPECT_NEAR(eng::angleBetween(eng::identityRotation(), q), eng::angleBetween(c.from, c.to), 0.01f);
    }
    EXPECT_TRUE(sameRotation(eng::fromToRotation(Vec3(0), Vec3(1, 0, 0)), eng::identityRotation()));
}

TEST(Angles, RotateTowardsStepsByAtMostMaxDegrees) {
    const Quat from = eng::identityRotation();
    const Quat to = eng::angleAxis(90, Vec3(0, 1, 0));
    EXPECT_TRUE(sameRotation(eng::rotateTowards(from, to, 30), eng::angleAxis(30, Vec3(0, 1, 0))));
    // When the limit exceeds the angle left, the target itself comes back, equal in every
    // component and not merely close.
    EXPECT_EQ(eng::rotateTowards(from, to, 100), to);
    EXPECT_EQ(eng::rotateTowards(from, to, 0), from);

    Quat turning = from;
    int steps = 0;
    // Runs until the angle is exactly 0, which depends on the last step returning the target
    // itself. From 90 degrees in steps of 40 the turn passes 40 and 80 and ends at 90, so three
    // steps are enough. The limit of 10 ends the loop if the target is not reached.
    while (eng::angleBetween(turning, to) > 0.0f && steps < 10) {
        turning = eng::rotateTowards(turning, to, 40);
        ++steps;
    }
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(turning, to);
}

}  // namespace
