// The finish of a challenge level and the countdown of the timed levels, in the riding scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/ui/ui_text.h"
#include "game/common/engine_bits.h"
#include "game/modes/haastemaali.h"
#include "game/modes/timechallengetimer.h"
#include "game/ride/restart.h"
#include "tests/game/ride/menu_fixture.h"

using namespace kaasu;
using eng::Vec3;

namespace {

// Plays challenge rides to their two endings and reads back what is left in the scene and the
// preferences. A finish goes through haastemaali, which opens the menu, stores the odometer and
// mutes the bike; a timed level ends when timechallengetimer counts down to zero and the rider
// falls. The scene tests call ride() first, since the helpers look objects up by name in the world
// it builds, then move time on with seconds(). The table of level times is checked without a
// world.
class LevelFinish : public kaasu::testing::MenuFixture {
protected:
    eng::Transform& menu() { return world.find("gamemenu").transform(); }
    float volume(const char* name) { return world.find(name).component<eng::AudioSource>().volume; }
    bool crashed() { return world.find("mopo").component<BikeControl>().crash; }
    std::string countdownText() { return *shownText(world.find("timeattacktext")); }
    void finish() { world.find("maali").component<haastemaali>().maaliintulee(); }
};

TEST_F(LevelFinish, TheFinishShowsTheMenuSavesTheRideAndSilencesTheBike) {
    for (const bool withTurboSound : {true, false}) {
        SCOPED_TRACE(withTurboSound ? "with sound4" : "without sound4");
        ride(1, 100, 3);
        seconds(0.9f);   // before 1 s: then a bike without a turbo drops its turbo sound
        world.find("mopo").component<BikeControl>().odometer = 77.0f;
        if (!withTurboSound) {
            // Removed before the finish, with a frame for the removal to take effect, so that
            // maaliintulee() has to manage without this sound source.
            world.destroy(world.find("sound4"));
            frames(1);
        }
        finish();
        EXPECT_EQ(menu().localPosition(), Vec3(0.0f));
        EXPECT_FALSE(menu().child(0).gameObject().activeSelf());
        EXPECT_TRUE(menu().child(3).gameObject().activeSelf());
        EXPECT_EQ(*shownText(menu().child(3).gameObject()), "Level complete!");
        // The 3 in the key is the bike number given to ride().
        EXPECT_FLOAT_EQ(prefs().getFloat("odometer3"), 77.0f);
        for (const char* quiet : {"Low", "High", "sound1"}) EXPECT_EQ(volume(quiet), 0.0f) << quiet;
        if (withTurboSound) {
            EXPECT_EQ(volume("sound4"), 0.0f);
        }
        EXPECT_FALSE(crashed());
        world.clear();
    }
}

TEST(TimedLevels, LevelNumbersAndTheirTimes) {
    struct Case {
        int maa;
        bool timed;
        int seconds;
    };
    // The cases sit on both sides of each boundary: 400 to 998 are timed, and the time drops from
    // 20 to 16 at 416 and to 14 at 431. secondsFor() answers for untimed levels too, so 3000 gives
    // 14 although no clock runs there.
    for (const Case c : {Case{399, false, 20}, Case{400, true, 20}, Case{415, true, 20}, Case{416, true, 16},
                         Case{430, true, 16}, Case{431, true, 14}, Case{998, true, 14}, Case{999, false, 14},
                         Case{3000, false, 14}, Case{100, false, 20}}) {
        SCOPED_TRACE("maa " + std::to_string(c.maa));
        EXPECT_EQ(timechallengetimer::isTimedLevel(c.maa), c.timed);
        EXPECT_EQ(timechallengetimer::secondsFor(c.maa, 20), c.seconds);
    }
}

// Level 416 gives 16 s: the rider falls on the tick that shows "0 S.", and the count stays there.
TEST_F(LevelFinish, TheCountdownEndsTheRideOnTheTickThatShowsZero) {
    ride(1, 416, 3);
    EXPECT_EQ(countdownText(), "16 S.");
    seconds(1.0f);
    EXPECT_EQ(countdownText(), "15 S.");
    seconds(14.0f);
    EXPECT_EQ(countdownText(), "1 S.");
    EXPECT_FALSE(crashed());
    seconds(1.0f);
    EXPECT_EQ(countdownText(), "0 S.");
    EXPECT_TRUE(crashed());
    EXPECT_EQ(menu().localPosition(), Vec3(0.0f));
    // Two more seconds would take a clock that was still running to -2.
    seconds(2.0f);
    EXPECT_EQ(world.find("timechallenge").component<timechallengetimer>().timer, 0);

    // A restart in place starts the count afresh on the new bike.
    world.find("restart").component<restart>().restart2();
    frames(1);
    EXPECT_EQ(countdownText(), "16 S.");
    seconds(1.0f);
    EXPECT_EQ(countdownText(), "15 S.");
}

TEST_F(LevelFinish, AFinishStopsTheCountdownAndOtherRidesNeverStartIt) {
    ride(1, 431, 3);
    EXPECT_EQ(countdownText(), "14 S.");
    seconds(3.0f);
    eng::GameObject& goal = world.createObject("maali");
    goal.addComponent<haastemaali>().maaliintulee();
    // Three seconds took 14 down to 11; 13 more would have brought a running clock to zero and
    // thrown the rider.
    seconds(13.0f);
    EXPECT_EQ(countdownText(), "11 S.");
    EXPECT_FALSE(crashed());
    world.clear();

    ride(1, 5, 3);
    // Longer than the longest count of 20 s, so a clock started by mistake would have run out by
    // now.
    seconds(21.0f);
    EXPECT_EQ(countdownText(), "");
    EXPECT_FALSE(world.find("timechallenge").component<timechallengetimer>().isInvoking("clock"));
}

}  // namespace
