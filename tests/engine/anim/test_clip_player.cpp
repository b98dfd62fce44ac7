// Scenery clips: content-made tracks played by name, per-clip speed, once and looping, stop, and
// only the keyed channels written.
#include <cmath>

#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/anim/clip_player.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"

using namespace eng;
using eng::test::AnimWorldTest;

namespace {

// A crane arm that rises once over a second, and a wheel that turns once every two seconds.
constexpr const char* craneClips = R"({
  "playAutomatically": false,
  "clips": [
    {"name": "raise", "loop": false,
     "tracks": [ {"path": "Arm", "position": [[0, 0, 0, 0], [1, 0, 2, 0]],
                  "rotation": [[1, 0, 0, 90], [0, 0, 0, 0]]} ]},
    {"name": "spin", "loop": true,
     "tracks": [ {"path": "Arm/Wheel", "rotation": [[0, 0, 0, 0], [2, 0, 360, 0]]} ]}
  ]
})";

// Fixture for a crane whose Arm and Wheel are nested one under the other, so that the track paths
// "Arm" and "Arm/Wheel" lead from the crane to them. The player reads its clips with automatic
// play off, so nothing moves until a test calls play. Tests then step the world with frames(), 60
// to the second, and read the local transforms that the player wrote.
class ClipPlayerTest : public AnimWorldTest {
protected:
    void SetUp() override {
        // The base set-up comes first, as the objects below are made in its world.
        AnimWorldTest::SetUp();
        GameObject& crane = world.createObject("crane");
        GameObject& arm = world.createObject("Arm", &crane.transform());
        world.createObject("Wheel", &arm.transform());
        player = &crane.addComponent<ClipPlayer>();
        readFields(*player, craneClips);
        craneRef = &crane;
    }
    // Looked up by child index at each call; this holds while Arm is the crane's first child and
    // Wheel is the Arm's.
    Transform& arm() { return craneRef->transform().child(0); }
    Transform& wheel() { return arm().child(0); }

    Ref<GameObject> craneRef;
    ClipPlayer* player = nullptr;
};

TEST_F(ClipPlayerTest, ClipAtSpeedTwoEndsInHalfItsLengthOnItsLastKey) {
    ASSERT_TRUE(player->setSpeed("raise", 2.0f));
    ASSERT_TRUE(player->play("raise"));
    // At speed 2 these 0.25 s are 0.5 s of clip time, and the arm's height runs from 0 to 2 over 1
    // s, so it stands at 1.
    frames(15);   // 0.25 s: halfway through the clip
    EXPECT_TRUE(player->isPlaying("raise"));
    EXPECT_NEAR(arm().localPosition().y, 1.0f, 1e-3f);
    // The end falls at 0.5 s, on frame 30. Checking at frames 29 and 31 brackets it, so rounding
    // in the summed time can't decide the result.
    frames(14);   // 0.483 s
    EXPECT_TRUE(player->isPlaying());
    frames(2);    // 0.517 s
    EXPECT_FALSE(player->isPlaying());
    EXPECT_NEAR(arm().localPosition().y, 2.0f, 1e-5f);
    // The clip lists its rotation keys latest first. Ending at 90 degrees shows that they are
    // ordered by time, not by their place in the content.
    EXPECT_LT(angleBetween(arm().localRotation(), eulerToQuat(Vec3(0, 0, 90))), 0.01f);
    frames(30);   // held, not restarted
    EXPECT_NEAR(arm().localPosition().y, 2.0f, 1e-5f);
}

TEST_F(ClipPlayerTest, LoopingClipWrapsAndTurnsWholeTurnsThroughEulerKeys) {
    player->play("spin");
    int done = 0;
    // The steps are increments: 30, 90 and 180 frames in total.
    for (int step : {30, 60, 90}) {   // to 0.5 s, 1.5 s and 3 s (past the loop's end)
        frames(step);
        done += step;
        const float seconds = static_cast<float>(done) / 60.0f;
        // A turn takes 2 s, so the angles are 90, 270 and, after wrapping 3 s to 1 s, 180 degrees.
        // The keys 0 and 360 are the same orientation as quaternions; blending those would leave
        // the wheel still, so the Euler angles must be blended first.
        const float expected = std::fmod(seconds, 2.0f) * 180.0f;
        EXPECT_LT(angleBetween(wheel().localRotation(), eulerToQuat(Vec3(0, expected, 0))), 0.05f) << seconds << " s";
    }
    EXPECT_TRUE(player->isPlaying("spin"));
}

TEST_F(ClipPlayerTest, PlayingAnotherClipStopsTheFirstAndStopHoldsThePose) {
    player->play("spin");
    frames(30);
    player->play("raise");
    EXPECT_FALSE(player->isPlaying("spin"));
    // Half a second into the 1 s clip, the arm is still on its way up, so a stop that failed to
    // hold would show as movement.
    frames(30);
    const Quat wheelNow = wheel().localRotation();
    const Vec3 armNow = arm().localPosition();
    player->stop();
    frames(30);
    EXPECT_FALSE(player->isPlaying());
    // Exact comparison is meant: after a stop nothing may write the pose, not even a nearly equal
    // value.
    EXPECT_EQ(arm().localPosition(), armNow);
    EXPECT_EQ(wheel().localRotation(), wheelNow);
}

TEST_F(ClipPlayerTest, OnlyKeyedChannelsAreWritten) {
    // "spin" keys the wheel's rotation only: code may still move and scale it.
    wheel().setLocalPosition(Vec3(0.5f, 0, 0));
    wheel().setLocalScale(Vec3(2.0f));
    player->play("spin");
    // Ten frames turn the wheel by 30 degrees, so the track is being written while the other
    // channels are compared.
    frames(10);
    EXPECT_EQ(wheel().localPosition(), Vec3(0.5f, 0, 0));
    EXPECT_EQ(wheel().localScale(), Vec3(2.0f));
}

TEST_F(ClipPlayerTest, DisabledPlayerHoldsItsClipTime) {
    player->play("raise");
    frames(15);
    player->enabled = false;
    // Long enough to finish the clip if its time still ran.
    frames(60);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->time(), 0.25f, 1e-4f);
    player->enabled = true;
    // 0.25 s are already behind it, so another second passes the clip's end.
    frames(60);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipPlayerTest, MessagesPlayByNameAndUnknownNamesAreLogged) {
    EXPECT_TRUE(world.sendMessage(*craneRef, "play", "spin"));
    EXPECT_TRUE(player->isPlaying("spin"));
    LogCapture log;
    EXPECT_FALSE(player->play("wag"));
    EXPECT_TRUE(log.contains("no clip \"wag\""));
    // A failed play leaves the current clip running.
    EXPECT_TRUE(player->isPlaying("spin"));
    world.sendMessage(*craneRef, "stop");
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipPlayerTest, PlaysItsDefaultClipWhenItStarts) {
    GameObject& mill = world.createObject("mill");
    world.createObject("Arm", &mill.transform());
    world.createObject("Wheel", &mill.transform().child(0));
    ClipPlayer& p = mill.addComponent<ClipPlayer>();
    // The default is the second clip, so a player that just took the first would fail. The fields
    // are read before the first frame, in time for the start to see them.
    readFields(p, R"({"defaultClip": "spin", "clips": [
        {"name": "raise", "tracks": []},
        {"name": "spin", "tracks": [ {"path": "Wheel", "rotation": [[0, 0, 0, 0], [1, 0, 0, 360]]} ]} ]})");
    frames(1);
    EXPECT_TRUE(p.isPlaying("spin"));
}

TEST_F(ClipPlayerTest, BadKeysAreContentErrorsWithTheirPlace) {
    GameObject& o = world.createObject("bad");
    ClipPlayer& p = o.addComponent<ClipPlayer>();
    try {
        // A position key needs four numbers, the time and then x, y and z; this one has three.
        readFields(p, R"({"clips": [ {"name": "x", "tracks": [ {"path": "", "position": [[0, 1, 2]]} ]} ]})");
        // Returns from the test at once, so a reader that accepts the short key is reported here.
        FAIL() << "no error";
    } catch (const ContentError& e) {
        // The path counts from 0 and leads to the very key, so an author can find it in the file.
        EXPECT_NE(std::string(e.what()).find("test.json: /clips/0/tracks/0/position/0"), std::string::npos) << e.what();
    }
}

}  // namespace
