// The buttons that start a ride from the garage: the challenge-level button (through the level
// loader), the challenge start button and the new player's test drive (straight to the riding
// scene under the loading icon), and the garage's ride button.
#include <gtest/gtest.h>

#include "game/ride/levelloader.h"
#include "game/ride/newplayertestdrive.h"
#include "game/ride/openchallengee.h"
#include "game/ride/startchallenge.h"
#include "tests/game/ride/menu_fixture.h"

using namespace kaasu;
using eng::Vec3;

namespace {

class EntryButtons : public kaasu::testing::MenuFixture {
protected:
    levelloader& loader() {
        markHandMade();
        eng::GameObject& screen = object("loadingscreen");
        screen.setActive(false);
        auto& l = object("levelloader").addComponent<levelloader>();
        l.loadingScreen = &screen;
        return l;
    }
    // Frames until a scene has replaced the hand-made world (a background load takes a few).
    void untilLoaded() {
        for (int i = 0; i < 10 && stillHandMade(); ++i) world.frame(eng::Time::headlessFrame);
    }
};

TEST_F(EntryButtons, ChallengeLevelButtonRidesAnOpenLevelThroughTheLoader) {
    for (int isopen : {0, 2, -1}) {
        SCOPED_TRACE("isopen " + std::to_string(isopen));
        prefs().setInt("maa", 7);
        loader();
        auto& b = object("levelbutton").addComponent<openchallengee>();
        b.levelnumber = 5;
        b.isopen = isopen;
        world.time().timeScale = 0.0f;
        b.clickmee();
        EXPECT_EQ(prefs().getInt("maa"), 7);
        EXPECT_EQ(world.time().timeScale, 0.0f);
        EXPECT_FALSE(world.find("levelloader").component<levelloader>().loadingScreen->activeSelf());
        frames(5);
        EXPECT_TRUE(stillHandMade());
        world.clear();
    }

    loader();
    auto& b = object("levelbutton").addComponent<openchallengee>();
    b.levelnumber = 5;
    b.isopen = 1;
    b.checkmee();   // does nothing
    EXPECT_EQ(prefs().getInt("maa"), 7);
    world.time().timeScale = 0.0f;
    b.clickmee();
    EXPECT_EQ(prefs().getInt("maa"), 105);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_TRUE(world.find("levelloader").component<levelloader>().loadingScreen->activeSelf());
    untilLoaded();
    EXPECT_EQ(loadedScene(), 1);
}

TEST_F(EntryButtons, ChallengeStartButton) {
    struct Case {
        int challengenumber;
        int islocked;
        int maa;            // after the press (7: untouched)
        int maxlavalevel;   // after the press (150: untouched)
    };
    const Case cases[] = {
        {0, 0, 101, 0},     // the lava start opens the lava levels afresh
        {1, 0, 102, 150},
        {9, 0, 110, 150},
        {0, 1, 7, 150},     // locked: ignored
        {1, -3, 7, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("challenge " + std::to_string(c.challengenumber) + " locked " + std::to_string(c.islocked));
        world.clear();
        markHandMade();
        prefs().setInt("maa", 7);
        prefs().setInt("maxlavalevel", 150);
        prefs().setInt("mopo", 3);   // the bike chosen last time
        showroom(6);                 // the bike the garage shows
        rideSetup();
        auto& b = object("challengebutton").addComponent<startchallenge>();
        b.challengenumber = c.challengenumber;
        b.islocked = c.islocked;
        b.click();
        EXPECT_EQ(prefs().getInt("maa"), c.maa);
        EXPECT_EQ(prefs().getInt("maxlavalevel"), c.maxlavalevel);
        const bool started = c.islocked == 0;
        EXPECT_EQ(prefs().getInt("mopo"), started ? 6 : 3);
        EXPECT_EQ(countNamed("loadingicon(Clone)"), started ? 1 : 0);
        world.frame(eng::Time::headlessFrame);   // loaded directly, at the end of the frame
        EXPECT_EQ(stillHandMade(), !started);
        if (started) {
            EXPECT_EQ(loadedScene(), 1);
        }
    }
}

TEST_F(EntryButtons, ANewPlayersTestDrive) {
    rideSetup();
    eng::GameObject& button = object("testdrivebutton", nullptr, Vec3(230.0f, -205.0f, 0.0f));
    button.addComponent<newplayertestdrive>().starttestdrive();
    EXPECT_EQ(prefs().getInt("mopo"), 14);
    EXPECT_EQ(prefs().getInt("maa"), 3000);
    EXPECT_EQ(button.transform().localPosition(), Vec3(9990.0f, -200.0f, 0.0f));
    EXPECT_EQ(countNamed("loadingicon(Clone)"), 1);
    world.frame(eng::Time::headlessFrame);
    EXPECT_EQ(loadedScene(), 1);
}

}  // namespace
