// The pause of a ride and its resume in the real riding scenes: the ride screen's pause button
// and the back key freeze the bike and the clock, the menu's resume button gives them back with
// the wheelie the bike had, and a pause in the first second does not make the bike ready early.
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_layout.h"
#include "game/bike/turbosound.h"
#include "game/garage/showoptions2.h"
#include "tests/game/ride/menu_fixture.h"

using namespace kaasu;
using eng::Vec3;

namespace {

const Vec3 menuParked(9990.0f, 0.0f, 0.0f);

class RidePause : public kaasu::testing::MenuFixture {
protected:
    BikeControl& bike() { return world.find("mopo").component<BikeControl>(); }
    void pause() { world.find("pausebutton").component<showoptions2>().showopti(); }
    void resume() { world.find("resumebutton").component<showoptions2>().hideoptions(); }
    float volumeOf(const char* name) { return world.find(name).component<eng::AudioSource>().volume; }
    Vec3 menuAt() { return world.find("gamemenu").transform().localPosition(); }
    bool engineSoundsOn() { return world.find("mopo").transform().child(0).gameObject().activeSelf(); }
    bool kinematic() { return world.find("mopo").component<eng::RigidBody>().isKinematic(); }
};

TEST_F(RidePause, PauseThenResumeKeepsTheWheelieInEveryRidingScene) {
    for (int scene = 1; scene <= 4; ++scene) {
        SCOPED_TRACE(scene);
        world.clear();
        prefs().setInt("7parts7", 2);   // a turbo, so its whistle pauses too
        ride(scene, 500, 7);
        seconds(1.2f);   // past the bike's set-up
        ASSERT_EQ(bike().ready, 1);
        bike().Wheelie = 37.0f;
        pause();
        EXPECT_EQ(menuAt(), Vec3(0.0f));
        EXPECT_EQ(world.time().timeScale, 0.0f);
        EXPECT_EQ(bike().ready, 0);
        EXPECT_FALSE(bike().enabled);
        EXPECT_TRUE(kinematic());
        EXPECT_FALSE(engineSoundsOn());
        EXPECT_EQ(volumeOf("sound1"), 0.0f);
        EXPECT_EQ(volumeOf("sound4"), 0.0f);
        EXPECT_EQ(world.find("sound4").component<turbosound>().ready, 0);
        bike().Wheelie = 0.0f;   // whatever happens to it while paused
        frames(5);

        resume();
        EXPECT_EQ(bike().Wheelie, 37.0f);
        EXPECT_EQ(bike().ready, 1);
        EXPECT_EQ(bike().olipaussil, 1);
        EXPECT_TRUE(bike().enabled);
        EXPECT_FALSE(kinematic());
        EXPECT_TRUE(engineSoundsOn());
        EXPECT_EQ(world.time().timeScale, 1.0f);
        EXPECT_EQ(volumeOf("sound1"), 1.0f);
        EXPECT_EQ(volumeOf("sound4"), 0.2f);
        EXPECT_EQ(world.find("sound4").component<turbosound>().ready, 1);
        EXPECT_EQ(menuAt(), menuParked);
    }
}

TEST_F(RidePause, WithoutTheTurboSoundBothStillComplete) {
    ride(1, 500, 7);
    seconds(1.2f);
    ASSERT_EQ(world.tryFind("sound4"), nullptr);   // a bike without a turbo takes it away
    pause();
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_EQ(volumeOf("sound1"), 0.0f);
    resume();
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(bike().ready, 1);
    EXPECT_EQ(menuAt(), menuParked);
}

TEST_F(RidePause, APauseInTheFirstSecondLeavesTheBikeUnreadyUntilItsSetUpEnds) {
    ride(1, 500, 7);
    seconds(0.5f);
    pause();
    resume();
    EXPECT_EQ(bike().ready, 0);
    seconds(0.3f);
    EXPECT_EQ(bike().ready, 0);
    seconds(0.4f);
    EXPECT_EQ(bike().ready, 1);
}

// The back key pauses; the resume button, part of the menu a running ride shows, resumes it.
TEST_F(RidePause, TheBackKeysPauseResumesByTheMenuButton) {
    ride(1, 500, 7);
    seconds(1.2f);
    bike().Wheelie = 12.0f;
    input.setKey(SDLK_ESCAPE, true);
    frames(1);
    input.setKey(SDLK_ESCAPE, false);
    ASSERT_EQ(world.time().timeScale, 0.0f);
    const float atPause = bike().Wheelie;
    ASSERT_GT(atPause, 0.0f);
    bike().Wheelie = 0.0f;
    eng::GameObject& button = world.find("resumebutton");
    EXPECT_EQ(button.transform().parent(), &world.find("gamemenu").transform().child(0));
    const eng::UiNode* n = world.system<eng::UiSystem>().relayout().tryNode(button.component<eng::UiButton>());
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(n->onScreen);
    input.setTouch(1, eng::TouchPhase::Began, n->bounds.center());
    frames(1);
    input.setTouch(1, eng::TouchPhase::Ended);
    frames(1);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(bike().Wheelie, atPause);
    EXPECT_EQ(menuAt(), menuParked);
}

// The pause button sits with the riding controls, clear of them, and takes its own touch.
TEST_F(RidePause, ThePauseButtonIsOnScreenAndTakesItsTouch) {
    for (int scene = 1; scene <= 4; ++scene) {
        SCOPED_TRACE(scene);
        world.clear();
        ride(scene, 500, 7);
        const eng::UiLayout& layout = world.system<eng::UiSystem>().relayout();
        auto& button = world.find("pausebutton").component<eng::UiButton>();
        const eng::UiNode* n = layout.tryNode(button);
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(n->onScreen);
        EXPECT_EQ(layout.hitTest(n->bounds.center()).handler, &button);
    }
}

}  // namespace
