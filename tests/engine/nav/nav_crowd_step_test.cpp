// A crowd that steps less often than the frames: agents coast smoothly between its steps, arrive
// as they would stepped every frame, stop at once, and turn no faster than their angular speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/angles.h"
#include "nav_scene.h"

namespace eng {
namespace {

using test::flatDistance;
using test::kFrame;
using test::NavScene;

constexpr float thirtieth = 1.0f / 30.0f;

// An 80 m drive along +x at 10 m/s on a crowd stepped every `step` seconds.
NavAgent& straightDrive(NavScene& s, float step) {
    s.surface().crowdStep = step;
    s.frame();
    NavAgent& a = s.agent("car", {-40.0f, 0.0f, 30.0f});
    a.acceleration = 20.0f;
    a.setDestination({40.0f, 0.0f, 30.0f});
    return a;
}

TEST(NavCrowdStep, AgentsCoastEvenlyBetweenStepsAndArriveAsSteppedEveryFrame) {
    NavScene every;
    NavAgent& a = straightDrive(every, 0.0f);
    NavScene fewer;
    NavAgent& b = straightDrive(fewer, thirtieth);
    fewer.run(1.5f);   // up to speed
    float least = 1e9f, most = 0.0f;
    for (int i = 0; i < 60; ++i) {
        const Vec3 before = b.transform().position();
        fewer.frame();
        const float moved = flatDistance(b.transform().position(), before);
        least = std::min(least, moved);
        most = std::max(most, moved);
    }
    EXPECT_NEAR(least, 10.0f * kFrame, 0.02f * 10.0f * kFrame);
    EXPECT_NEAR(most, 10.0f * kFrame, 0.02f * 10.0f * kFrame);
    const auto arrived = [](NavAgent& n) { return [&n] { return flatDistance(n.transform().position(), {40.0f, 0.0f, 30.0f}) < 0.5f; }; };
    const float rest = fewer.runUntil(arrived(b), 20.0f) + 2.5f;
    EXPECT_NEAR(every.runUntil(arrived(a), 20.0f), rest, 0.1f);
}

TEST(NavCrowdStep, AStopActsAtOnceBetweenSteps) {
    NavScene s;
    NavAgent& a = straightDrive(s, thirtieth);
    s.run(2.0f);
    for (int frame = 0; frame < 2; ++frame) {   // set on a stepping frame and on a coasting one
        a.isStopped = true;
        const Vec3 held = a.transform().position();
        s.frame();
        EXPECT_EQ(a.transform().position(), held) << "frame " << frame;
        EXPECT_EQ(glm::length(a.velocity()), 0.0f);
        a.isStopped = false;
        s.run(0.5f);
        s.frame();
    }
}

TEST(NavCrowdStep, TurnsNoFasterThanItsAngularSpeed) {
    for (const float step : {0.0f, thirtieth}) {
        NavScene s;
        s.block();
        s.surface().crowdStep = step;
        s.frame();
        NavAgent& a = s.agent("car", {-30.0f, 0.0f, -30.0f});
        a.angularSpeed = 90.0f;
        a.setDestination({30.0f, 0.0f, 30.0f});   // round the block's corner
        float fastest = 0.0f;
        float yaw = a.transform().eulerAngles().y;
        for (int i = 0; i < 60 * 12; ++i) {
            s.frame();
            const float now = a.transform().eulerAngles().y;
            fastest = std::max(fastest, std::fabs(deltaAngle(yaw, now)));
            yaw = now;
        }
        EXPECT_LE(fastest, 90.0f * kFrame + 0.01f) << "crowd step " << step;
        EXPECT_GT(fastest, 90.0f * kFrame * 0.9f) << "it turned at its full rate somewhere";
        EXPECT_LT(flatDistance(a.transform().position(), {30.0f, 0.0f, 30.0f}), 1.0f);
    }
}

}  // namespace
}  // namespace eng
