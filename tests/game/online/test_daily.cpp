// The day of the month decides a new day in the garage (counters reset, the offer panel, the coin
// text); the back key quits from the garage; the daily ride's thirty-second clock ends in a fall.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/input/input_system.h"
#include "engine/scene/resources.h"
#include "engine/services/services.h"
#include "game/bike/BikeAnimation.h"
#include "game/bike/BikeControl.h"
#include "game/common/engine_bits.h"
#include "game/garage/showoptions2.h"
#include "game/online/dailybonus.h"
#include "game/online/dailyevent.h"
#include "tests/game/online/online_fixture.h"
#include "tests/game/support/scene_ride_fixture.h"

using namespace kaasu;

namespace {

// The fixture builds the part of the garage that the day check touches: a canvas and its coin
// text. startOn() plays one start of the game on a date. The stored preferences outlive it, so two
// calls in a row are two starts of the same installation, and the second sees the day the first
// one stored.
class DailyBonus : public kaasu::testing::OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        world.system<eng::InputSystem>().useInput(input);
        canvas = &world.createObject("Canvas");
        canvas->addComponent<eng::Canvas>();
        coinsText = &world.createObject("coins", &canvas->transform());
        coinsText->addComponent<eng::UiRect>();
        // A known text, so a test can tell whether the day check wrote the balance or left it
        // alone.
        coinsText->addComponent<eng::UiText>().text = "0";
    }
    // A garage start on the given date: a new dailybonus runs its check.
    void startOn(const std::string& date) {
        // The date reaches the services through configure(), which must come before the new
        // component's first frame, when the check runs. The old component goes first, so one start
        // means one check.
        settings.today = date;
        configure();
        if (eng::GameObject* old = world.tryFind("dailybonus")) world.destroy(*old);
        frames(1);
        auto& bonus = world.createObject("dailybonus").addComponent<dailybonus>();
        // The offer's template has to be in place before the frame below, since the check may need
        // it there.
        bonus.chaseobj = &eng::Resources::instance().load("dailyoffer");
        frames(1);
    }
    int panels() const {
        int n = 0;
        // Looks at the canvas's direct children only. An instance carries its template's name with
        // "(Clone)" added, so the template itself is not counted.
        for (int i = 0; i < canvas->transform().childCount(); ++i)
            n += canvas->transform().child(i).gameObject().name() == "dailyoffer(Clone)";
        return n;
    }
    std::string coinsShown() const { return *shownText(*coinsText); }

    eng::GameObject* canvas = nullptr;
    eng::GameObject* coinsText = nullptr;
};

TEST_F(DailyBonus, TheFirstStartOnlyStoresTheDay) {
    startOn("2027-03-05");
    // The day is stored as a number without a leading zero, "5" and not "05". With no earlier day
    // to compare, nothing is counted or reset.
    EXPECT_EQ(prefs().getString("lastday"), "5");
    EXPECT_FALSE(prefs().hasKey("howmanyday"));
    EXPECT_FALSE(prefs().hasKey("dailyrecord"));
    EXPECT_EQ(panels(), 0);
    EXPECT_EQ(coinsShown(), "0") << "only a new day writes the coin text";
}

TEST_F(DailyBonus, ANewDayCountsResetsShowsTheOfferAndTheCoins) {
    startOn("2027-03-05");
    // The values set here are not zero, so the resets can be seen.
    prefs().setFloat("dailyrecord", 12.5f);
    prefs().setInt("doublecoinswatched", 1);
    prefs().setInt("testdrivedone", 1);
    prefs().setInt("coins", 12345);
    startOn("2027-03-06");
    EXPECT_EQ(prefs().getInt("howmanyday"), 1);
    // The default of -1 tells a stored zero from a missing key: the reset must write 0, not delete
    // the entry.
    EXPECT_EQ(prefs().getFloat("dailyrecord", -1.0f), 0.0f);
    EXPECT_EQ(prefs().getInt("doublecoinswatched", -1), 0);
    EXPECT_EQ(prefs().getInt("testdrivedone", -1), 0);
    EXPECT_EQ(prefs().getString("lastday"), "6");
    ASSERT_EQ(panels(), 1);
    eng::GameObject& panel = world.find("dailyoffer(Clone)");
    EXPECT_EQ(panel.transform().parent(), &canvas->transform());
    EXPECT_EQ(panel.transform().localPosition(), eng::Vec3(0.0f));
    EXPECT_EQ(coinsShown(), "12 345");

    // Its close button takes it away.
    world.find("dailyofferclose").component<showoptions2>().hideoptions();
    frames(1);
    EXPECT_EQ(panels(), 0);
}

TEST_F(DailyBonus, OnlyTheDayOfTheMonthCounts) {
    struct Case {
        const char* first;
        const char* second;
        int days;
    };
    // Day numbers are compared for being different, not for order or distance: 31 to 1 is a new
    // day, and so is 5 to 6 a month later, while 5 to 5 a month later is not.
    const Case cases[] = {
        {"2027-03-05", "2027-04-05", 0},   // the same day number a month on
        {"2027-03-05", "2027-04-06", 1},   // weeks later, one day counted
        {"2027-03-31", "2027-04-01", 1},
        {"2027-03-05", "2027-03-05", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        // Empties the preferences, so the first date of a case meets no stored day.
        prefs().openInMemory();
        startOn(c.first);
        startOn(c.second);
        EXPECT_EQ(prefs().getInt("howmanyday"), c.days);
        EXPECT_EQ(panels(), c.days);
        // A panel left open would be counted in the next case: the third would find 2 where it
        // expects 1.
        if (eng::GameObject* p = world.tryFind("dailyoffer(Clone)")) world.destroy(*p);
        frames(1);
    }
}

TEST_F(DailyBonus, AStoredChaseKeyOfAnyTypeHidesTheOfferButTheDayStillResets) {
    startOn("2027-03-05");
    // The key holds a string here and still hides the offer, so its presence counts and not a
    // number in it. The day count and the reset of the record run all the same.
    prefs().setString("chasee5", "seen");
    prefs().setFloat("dailyrecord", 3.0f);
    startOn("2027-03-06");
    EXPECT_EQ(panels(), 0);
    EXPECT_EQ(prefs().getInt("howmanyday"), 1);
    EXPECT_EQ(prefs().getFloat("dailyrecord", -1.0f), 0.0f);
}

TEST_F(DailyBonus, TheBackKeyQuitsFromTheGarage) {
    startOn("2027-03-05");
    // Checked before the key goes down, so the request seen below comes from this press.
    EXPECT_FALSE(services().application().quitRequested());
    input.setKey(SDLK_ESCAPE, true);
    frames(1);
    input.setKey(SDLK_ESCAPE, false);
    EXPECT_TRUE(services().application().quitRequested());
}

// The daily ride in the riding scene, as the garage's daily-ride button starts it.
class DailyRide : public kaasu::testing::SceneRideTest {
protected:
    void SetUp() override {
        SceneRideTest::SetUp();
        world.system<eng::InputSystem>().useInput(input);
    }
    // The ride uses up the stored request and leaves 0, so it has to be set again before each
    // daily ride.
    void dailyRide() {
        prefs().setInt("dailyevent", 1);
        ride(0, 3);
    }
    std::string clock() { return *shownText(world.find("timeattacktext")); }
    BikeAnimation& rider() { return world.find("Player").component<BikeAnimation>(); }
    int variantsOn() {
        // Adds 1 for a child whose own active flag is set.
        int on = 0;
        eng::Transform& t = world.find("dailyevent").transform();
        for (int i = 0; i < t.childCount(); ++i) on += t.child(i).gameObject().activeSelf();
        return on;
    }
};

TEST_F(DailyRide, OnlyARideTheGarageAskedForHasTheEventAndTheAskIsUsedUp) {
    // The same ride without the request: no event object and an empty clock text.
    ride(0, 3);
    EXPECT_EQ(world.tryFind("dailyevent"), nullptr);
    EXPECT_EQ(clock(), "");

    dailyRide();
    EXPECT_NE(world.tryFind("dailyevent"), nullptr);
    EXPECT_EQ(prefs().getInt("dailyevent", -1), 0);
    EXPECT_EQ(variantsOn(), 1) << "one course variant of four";

    // The back key in a ride pauses it; quitting belongs to the garage.
    seconds(1.2f);
    input.setKey(SDLK_ESCAPE, true);
    frames(1);
    input.setKey(SDLK_ESCAPE, false);
    EXPECT_FALSE(world.system<eng::Services>().application().quitRequested());
    // A time scale of zero is the pause.
    EXPECT_EQ(world.time().timeScale, 0.0f);
}

TEST_F(DailyRide, TheClockCountsDownAndTheRiderFallsInStep1450) {
    dailyRide();
    // A Ref, because the event destroys itself during the test: it turns false then, where a plain
    // pointer would dangle. The reference taken below must not be used after that point.
    eng::Ref<eng::GameObject> event = &world.find("dailyevent");
    // Step by step from the event's start: its clock is taken in every step.
    auto& e = event->component<dailyevent>();
    while (e.mytime == 30.0f) steps(1);
    ASSERT_EQ(e.mytime, 30.0f - 0.02f) << "the first step's text";
    EXPECT_EQ(clock(), "30 S. time left") << "29.98 reads as 30";
    // The loop above ends right after the event's first step, so one less is the count before it.
    // If the counter stands at 101, startStep is 100, the loop below runs to 1549, and the next
    // step is the event's 1450th.
    const std::int64_t startStep = world.time().stepCount - 1;   // the step before its first
    while (world.time().stepCount < startStep + 1449) steps(1);
    ASSERT_TRUE(event) << "alive after step 1449";
    EXPECT_EQ(rider().kaatui, 0);
    EXPECT_EQ(clock(), "1 S. time left");
    // A step takes 0.02 s: after 1449 of them 1.02 s is left, shown as "1", and the 1450th brings
    // the clock to 1 s, where the rider falls. The clock never runs down to zero.
    steps(1);
    EXPECT_EQ(rider().kaatui, 1) << "the fall in step 1450";
    frames(1);
    EXPECT_FALSE(event) << "the event removes itself";
    EXPECT_TRUE(world.find("mopo").component<BikeControl>().crash);
}

TEST_F(DailyRide, KillRemovesTheEventWithoutAFall) {
    dailyRide();
    eng::Ref<eng::GameObject> event = &world.find("dailyevent");
    seconds(1.0f);
    event->component<dailyevent>().kill();
    frames(1);
    EXPECT_FALSE(event);
    // With the second before the kill this makes 31 s, past the 29 s at which a living event would
    // have thrown the rider.
    seconds(30.0f);
    EXPECT_EQ(rider().kaatui, 0);
}

TEST_F(DailyRide, UnderASecondTheClockShowsTenthsWithoutALeadingZero) {
    dailyRide();
    auto& e = world.find("dailyevent").component<dailyevent>();
    // The clock is set by hand and the step then takes 0.02 from it: 12.36 becomes 12.34 and reads
    // "12.3", and 0.52 becomes 0.50 and reads ".5". The second value is under one second, so that
    // step also brings the fall.
    e.mytime = 12.36f;
    steps(1);
    EXPECT_EQ(clock(), "12.3 S. time left");
    e.mytime = 0.52f;
    steps(1);
    EXPECT_EQ(clock(), ".5 S. time left");
    EXPECT_EQ(rider().kaatui, 1);
}

}  // namespace
