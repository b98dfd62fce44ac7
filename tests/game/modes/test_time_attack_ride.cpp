// The end of a timed run on a real bike: `startrace2` pays the open lap, writes the lap record
// text on a best lap and ends the ride as a finished lap, whose menu pays its own lap bonus.
#include "tests/game/support/ride_fixture.h"

#include <string>

#include "engine/ui/ui_text.h"
#include "game/bike/BikeAnimation.h"
#include "game/modes/timeattack.h"

using namespace kaasu;
using kaasu::testing::RideFixture;

namespace {

class TimeAttackRide : public RideFixture {
protected:
    std::string text(std::string_view object) { return world.find(object).component<eng::UiText>().text; }
};

TEST_F(TimeAttackRide, EndingTheRunPaysAnOpenLapAndEndsTheRideAsALap) {
    auto& prefs = eng::Preferences::instance();
    struct Case {
        bool gatePassed;
        int coins;        // the run's 20000 and the lap menu's own 20000, or the menu's alone
        int roundcoins;
        const char* lapRecordText;
    };
    const Case cases[] = {{true, 40000, 20000, "Lap time: 3"}, {false, 20000, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gatePassed ? "a gate passed" : "no gate passed");
        prefs.deleteAll();
        prefs.setInt("maa", 2);
        prefs.setInt("laprecord", 4);
        reloadMap();
        world.createObject("lap record", &world.find("Canvas").transform()).addComponent<eng::UiText>();
        BikeControl& bike = spawn(0);
        eng::GameObject& wood = world.createObject("mapwood");
        timeattack& t = wood.addComponent<timeattack>();
        seconds(1.5f);
        t.startrace();
        steps(75);
        if (c.gatePassed) t.checkpointnow();
        steps(75);   // 3 s in all
        t.startrace2();
        EXPECT_EQ(t.running, 0);
        EXPECT_EQ(prefs.getInt("coins"), c.coins);
        EXPECT_EQ(bike.roundcoins, c.roundcoins);
        EXPECT_EQ(prefs.getInt("laprecord"), 4) << "the end of the run counts no lap";
        EXPECT_EQ(prefs.getInt("timeattack"), c.gatePassed ? 3 : 0);
        EXPECT_EQ(text("lap record"), c.lapRecordText);
        const BikeAnimation& rider = world.find("Player").component<BikeAnimation>();
        EXPECT_EQ(rider.isgoal, BikeAnimation::lapDone);
        EXPECT_EQ(rider.kaatui, 1);
        EXPECT_EQ(text("menuinfoa"), "Nice Lap!\n+20000 Coins");
    }
}

}  // namespace
