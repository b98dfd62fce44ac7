// Animation detail by the camera's view: which objects are posed how often, that their clocks
// run on while they wait, and that objects without a bounds radius are posed every frame.
#include <cmath>

#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/anim/animation_view.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/humanoid_controllers.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/render/camera_component.h"

using namespace eng;
using eng::test::AnimWorldTest;

namespace {

// A wheel that turns 90 degrees a second about y, and a flag on a pole that rises over a second
// once; both on one object whose clips are looked at only.
constexpr const char* signClips = R"({
  "playAutomatically": false,
  "boundsRadius": 2,
  "clips": [
    {"name": "spin", "loop": true,
     "tracks": [ {"path": "Wheel", "rotation": [[0, 0, 0, 0], [4, 0, 360, 0]]} ]},
    {"name": "raise", "loop": false,
     "tracks": [ {"path": "Flag", "position": [[0, 0, 0, 0], [1, 0, 3, 0]]} ]}
  ]
})";

float wheelDegrees(const Transform& wheel) { return quatToEuler(wheel.localRotation()).y; }

class AnimationViewTest : public AnimWorldTest {
protected:
    void SetUp() override {
        AnimWorldTest::SetUp();
        GameObject& cam = world.createObject("Main Camera");
        cam.setTag("MainCamera");
        Camera& c = cam.addComponent<Camera>();
        c.farClipPlane = 150.0f;
        camRef = &cam;
    }
    // A sign at `at`, its wheel spinning from now.
    ClipPlayer& sign(Vec3 at) {
        GameObject& o = world.createObject("sign");
        o.transform().setPosition(at);
        world.createObject("Wheel", &o.transform());
        world.createObject("Flag", &o.transform());
        ClipPlayer& p = o.addComponent<ClipPlayer>();
        readFields(p, signClips);
        p.play("spin");
        return p;
    }
    Transform& wheel(ClipPlayer& p) { return p.transform().child(0); }
    Transform& flag(ClipPlayer& p) { return p.transform().child(1); }
    void lookAlong(Vec3 direction) { camRef->transform().lookAt(camRef->transform().position() + direction); }

    Ref<GameObject> camRef;
};

TEST_F(AnimationViewTest, IntervalByDistanceAndView) {
    // The camera at the origin looking along +z, 60 degrees high, far plane 150 m.
    frames(1);
    const AnimationView view = AnimationView::ofMainCamera(world);
    struct Case {
        const char* label;
        Vec3 at;
        float radius;
        int every;
    };
    const Case cases[] = {
        {"near, in front", {0, 0, 10}, 2.0f, 1},
        {"at the full-rate distance", {0, 0, 30}, 2.0f, 1},
        {"just beyond it", {0, 0, 30.5f}, 2.0f, 2},
        {"at the quarter-rate distance", {0, 0, 70}, 2.0f, 2},
        {"far, in front", {0, 0, 120}, 2.0f, 4},
        {"behind the camera", {0, 0, -10}, 2.0f, 0},
        {"beside the camera, out of the side of the view", {40, 0, 1}, 2.0f, 0},
        {"centre out of view, sphere reaching into it", {0, 0, -1.5f}, 2.0f, 1},
        {"beyond the far plane", {0, 0, 160}, 2.0f, 0},
        {"no radius: every frame even behind", {0, 0, -10}, 0.0f, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(view.interval(c.at, c.radius), c.every) << c.label;
    EXPECT_EQ(AnimationView().interval({0, 0, -10}, 2.0f), 1) << "no camera";
}

TEST_F(AnimationViewTest, UnseenPlayerWaitsButItsClockRunsOn) {
    ClipPlayer& behind = sign({0, 0, -20});
    frames(1);   // the first frame of a clip is posed wherever it is
    const Quat first = wheel(behind).localRotation();
    frames(59);
    EXPECT_EQ(wheel(behind).localRotation(), first) << "not posed while out of view";
    lookAlong({0, 0, -1});
    frames(1);   // 61 frames in: 91.5 degrees
    EXPECT_NEAR(wheelDegrees(wheel(behind)), 91.5f, 0.05f);
}

TEST_F(AnimationViewTest, FarPlayerIsPosedEveryFourthFrameOnTime) {
    ClipPlayer& far = sign({0, 0, 100});
    int posed = 0;
    Quat last = wheel(far).localRotation();
    for (int f = 1; f <= 40; ++f) {
        frames(1);
        if (wheel(far).localRotation() == last) continue;
        last = wheel(far).localRotation();
        ++posed;
        // Where it would be if posed every frame.
        const float expected = std::fmod(90.0f * static_cast<float>(f) / 60.0f, 360.0f);
        EXPECT_NEAR(wheelDegrees(wheel(far)), expected, 0.05f) << "frame " << f;
    }
    EXPECT_EQ(posed, 1 + 40 / 4) << "its first frame, then every fourth";
}

TEST_F(AnimationViewTest, ClipPlayedOnceEndsOnItsLastPoseOutOfView) {
    ClipPlayer& behind = sign({0, 0, -20});
    behind.play("raise");
    frames(70);
    EXPECT_FALSE(behind.isPlaying());
    EXPECT_NEAR(flag(behind).localPosition().y, 3.0f, 1e-5f);
}

TEST_F(AnimationViewTest, PlayerWithoutRadiusIsPosedEveryFrameOutOfView) {
    ClipPlayer& behind = sign({0, 0, -20});
    behind.boundsRadius = 0.0f;
    for (int f = 1; f <= 8; ++f) {
        frames(1);
        EXPECT_NEAR(wheelDegrees(wheel(behind)), 90.0f * static_cast<float>(f) / 60.0f, 0.05f) << "frame " << f;
    }
}

TEST_F(AnimationViewTest, BoneTurnedByCodeIsPutBackByAConstantKey) {
    // A constant key whose write is skipped while nothing changed must still win over code.
    ClipPlayer& near = sign({0, 0, 5});
    ASSERT_TRUE(near.play("spin"));
    readFields(near, R"({"clips": [{"name": "hold", "tracks": [{"path": "Wheel", "rotation": [[0, 0, 45, 0]]}]}]})");
    ASSERT_TRUE(near.play("hold"));
    frames(2);
    const Quat held = wheel(near).localRotation();
    wheel(near).setLocalRotation(eulerToQuat(Vec3(0, 10, 0)));
    frames(1);
    EXPECT_EQ(wheel(near).localRotation(), held);
}

// Counts the IK passes it is called in.
struct IkCounter : Component, AnimatorIKListener {
    int calls = 0;
    void onAnimatorIK(Animator&) override { ++calls; }
};

TEST_F(AnimationViewTest, UnseenAnimatorSkipsPoseAndIkButKeepsItsStateClock) {
    GameObject& rider = world.createObject("cyclist");
    rider.transform().setPosition({0, 0, -20});
    buildHumanoid(world, rider.transform(), cyclistSize());
    Animator& a = rider.addComponent<Animator>();
    a.controller = std::make_shared<const AnimatorController>(cyclistController());
    a.boundsRadius = 2.5f;
    IkCounter& ik = rider.addComponent<IkCounter>();
    frames(1);   // the first frame binds and poses
    EXPECT_EQ(ik.calls, 0);
    frames(29);
    EXPECT_EQ(ik.calls, 0);
    EXPECT_NEAR(a.currentState().normalizedTime, 30.0f / 60.0f / cyclistController().clips[0].duration(), 1e-4f);

    a.boundsRadius = 0.0f;
    frames(3);
    EXPECT_EQ(ik.calls, 3);
}

}  // namespace
