// The garage's menu router on the real garage scene: the records panel, the first use of the
// ride menu, the colour panel of the paint number, the free ride, the achievements list, the
// back button, unknown numbers, the locked bike and the ratings a ride takes from the garage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "game/common/engine_bits.h"
#include "game/garage/rendercamera.h"
#include "game/garage/rendertiedot.h"
#include "game/garage/ride_handover.h"
#include "game/garage/selectparts.h"
#include "game/garage/showpartsselect.h"
#include "game/garage/showoptions2.h"
#include "game/ride/newplayertestdrive.h"
#include "game/ride/startchallenge.h"
#include "tests/game/ride/menu_fixture.h"

using namespace kaasu;
using eng::Vec3;

namespace {

// Closed panels are moved far off the canvas rather than switched off. Both spots are checked
// because the route decides which one is used: closestatswindow leaves mystatswindow at parkC,
// while primarybackbutton leaves it at parkD and levelwindow at parkC.
const Vec3 parkC(9990.0f, 0.0f, 0.0f);
const Vec3 parkD(99990.0f, 0.0f, 0.0f);
const char* const seriesButtons[] = {"seriesbutton2", "seriesbutton3", "seriesbutton4", "seriesbutton5"};
// The order here is the order of the numbers in every ratings vector, so two vectors can be
// compared element by element.
const char* const ratingKeys[] = {"arvospeed", "arvoacc", "arvowheelie", "arvogrip", "arvobraking"};

// The router acts on the number a showoptions2 carries: showopti opens what belongs to it and
// hideoptions closes it. Tests press either a button the garage scene already has, through open
// and close, or one made by routerFor. The outcome is then read from panel positions, saved
// preferences and the pending or loaded scene.
class MenuRouter : public kaasu::testing::MenuFixture {
protected:
    void garage(int bike) { returningGarage(bike); }
    // A router button of number `n` of its own, as the panels of later menus will carry.
    showoptions2& routerFor(int n) {
        // The button hangs under Canvas, so it becomes one more child there. A second call with
        // the same number makes a second object of the same name, so keep the returned reference
        // rather than looking it up by name.
        auto& r = object("routerbutton" + std::to_string(n), &world.find("Canvas")).addComponent<showoptions2>();
        r.shownumber = n;
        return r;
    }
    void open(const char* button) { world.find(button).component<showoptions2>().showopti(); }
    void close(const char* button) { world.find(button).component<showoptions2>().hideoptions(); }
    // The pointer from shownText is dereferenced unchecked, so the name must belong to an object
    // that shows text.
    std::string text(const char* name) { return *shownText(world.find(name)); }
    Vec3 at(const char* name) { return world.find(name).transform().localPosition(); }
    int overlays() { return countNamed("playerhelper1a(Clone)"); }
    rendercamera& showroomOf() { return world.find("renderplace").component<rendercamera>(); }
    std::vector<int> ratings() {
        std::vector<int> r;
        for (const char* k : ratingKeys) r.push_back(prefs().getInt(k));
        return r;
    }
    // The ratings bike `bike` rides with from its saved parts and tuning alone.
    std::vector<int> savedRatingsOf(int bike) {
        // This borrows the same preference keys a ride writes. They are deleted again before
        // returning, so ratings found later in the test come from the ride under test and not from
        // this calculation.
        writeRideRatings(bike);
        std::vector<int> r = ratings();
        for (const char* k : ratingKeys) prefs().deleteKey(k);
        return r;
    }
};

TEST_F(MenuRouter, RecordsShowTheSavedRecordsAndADashForRecordsNeverSet) {
    prefs().setFloat("myrecord", 12.5f);
    // A stored zero counts as a record and shows as 0M. The dash depends on the key being absent,
    // not on its value.
    prefs().setInt("driftmeter", 0);
    // Halves round away from zero in both directions: 12.5 shows as 13M and -2.5 as -3M, while
    // 7.49 falls to 7KM.
    prefs().setFloat("myrecord2", -2.5f);
    prefs().setInt("fastest", 143);
    prefs().setFloat("totalwheelies", 7.49f);
    prefs().setInt("challengerecord", 0);
    prefs().setInt("lavachallengerecord", 31);
    garage(5);
    open("recordsbutton");
    EXPECT_EQ(at("mystatswindow"), Vec3(0.0f));
    const struct {
        const char* name;
        const char* shown;
    } rows[] = {
        {"driftingrecord", "Drifting record: 0M."},
        {"wheelie record", "Wheelie record: 13M."},
        {"endo record", "Endo record: -3M."},
        {"max wheeliespeed", "Max wheelie speed: 143Km/h"},
        {"total wheelie", "Total wheelies: 7KM."},
        {"time record4", "City challenge Record: 0"},
        {"time record5", "Timeattack: -"},
        {"time record3", "Lava Challenge Record: 31"},
        {"time record6", "Checkpoints: -"},
    };
    for (const auto& r : rows) EXPECT_EQ(text(r.name), r.shown) << r.name;
    EXPECT_EQ(world.find("primarybackbutton").component<eng::UiImage>().sprite, "plate_yellow");
    EXPECT_EQ(world.find("primarybackbutton2").component<eng::UiImage>().sprite, "arrow_back");

    // The panel is still open here. Pressing the button again must rebuild the texts from the
    // preferences, so a removed record turns back into a dash and a new one loses its dash.
    prefs().deleteKey("challengerecord");
    prefs().setInt("timeattack", 58);
    open("recordsbutton");
    EXPECT_EQ(text("time record4"), "City challenge Record: -");
    EXPECT_EQ(text("time record5"), "Timeattack: 58 S.");
    close("closestatswindow");
    EXPECT_EQ(at("mystatswindow"), parkC);
}

TEST_F(MenuRouter, TheFirstRideMenuClosesTheSeriesAndShowsTheHelpOnce) {
    garage(5);
    // The help depends on this key being absent, so a fixture that already set it would make the
    // rest of the test meaningless.
    ASSERT_FALSE(prefs().hasKey("firstpress"));
    open("gototestdrive2");
    EXPECT_EQ(prefs().getInt("firstpress"), 1);
    EXPECT_EQ(at("levelwindow"), Vec3(0.0f));
    for (const char* b : seriesButtons) EXPECT_FALSE(world.find(b).component<eng::UiButton>().interactable) << b;
    ASSERT_EQ(overlays(), 1);
    eng::GameObject& help = world.find("playerhelper1a(Clone)");
    EXPECT_EQ(help.transform().parent(), &world.find("Canvas").transform());
    EXPECT_EQ(help.transform().localPosition(), Vec3(0.0f));

    // Its close button takes the overlay away; later presses add none and leave the series be.
    close("helperclose");
    // The count is taken a frame after the press, which leaves room for the overlay to be removed
    // at the end of the frame.
    frames(1);
    EXPECT_EQ(overlays(), 0);
    open("primarybackbutton");
    EXPECT_EQ(at("levelwindow"), parkC);
    // The first press left these disabled. They are enabled by hand so that a second press that
    // closed the series again would be noticed.
    for (const char* b : seriesButtons) world.find(b).component<eng::UiButton>().interactable = true;
    open("gototestdrive2");
    EXPECT_EQ(overlays(), 0);
    for (const char* b : seriesButtons) EXPECT_TRUE(world.find(b).component<eng::UiButton>().interactable) << b;
}

TEST_F(MenuRouter, PaintShowsTheColourSlidersOnlyForABikeWithoutSpecialPaint) {
    garage(7);
    // The colour sliders are reached by position, as the first child of the main camera, so the
    // order of the camera's children matters here.
    eng::GameObject& sliders = world.find("Main Camera").transform().child(0).gameObject();
    for (int paint : {0, 3}) {
        SCOPED_TRACE(paint);
        prefs().setInt("paintmopo7", paint);
        // Switched off before each press, so with paint 0 the panel can be active only because the
        // router turned it on.
        sliders.setActive(false);
        routerFor(3).showopti();
        EXPECT_EQ(sliders.activeSelf(), paint == 0);
        EXPECT_EQ(at("paintmenu"), at("menuparent3"));
        EXPECT_EQ(world.find("camerapivot").transform().position(), Vec3(-0.5f, -4.429f, 40.31f));
    }
}

TEST_F(MenuRouter, FreeRideRidesTheBikeOnShowInTheTown) {
    garage(6);
    // The saved bike is made to differ from the one on show. Ending with 6 proves that the ride
    // takes the bike on show and overwrites the stored 2.
    prefs().setInt("mopo", 2);
    // A stopped clock must be running again when the ride starts.
    world.time().timeScale = 0.0f;
    routerFor(9).showopti();
    EXPECT_EQ(prefs().getInt("maa"), 999);
    EXPECT_EQ(prefs().getInt("mopo"), 6);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(countNamed("loadingicon(Clone)"), 1);
    frames(1);
    EXPECT_EQ(loadedScene(), 1);
}

TEST_F(MenuRouter, AchievementsRefreshEveryRowOfTheList) {
    // One counter feeds rows with different targets: ten bowlings complete row 51 as 10/10 but
    // give 10/100 in row 54.
    prefs().setInt("bowlings", 10);
    garage(5);
    open("achievementsbutton");
    // Every row, the last four (past the fiftieth) too, shows its progress.
    for (int n = 1; n <= 54; ++n) EXPECT_NE(text(("achitext" + std::to_string(n)).c_str()), "") << n;
    EXPECT_EQ(text("achitext51"), "10/10");
    EXPECT_EQ(text("achitext54"), "10/100");
    EXPECT_EQ(showroomOf().working, 0);   // the steps after the checks ran
}

TEST_F(MenuRouter, BackReturnsToTheShowroomWithTheOrbitOn) {
    garage(5);
    eng::GameObject& list = object("contentachi");
    for (int i = 0; i < 50; ++i) object("achi" + std::to_string(i), &list);
    showoptions2& achievements = routerFor(55);
    // The list has to be handed over before showopti, since a button made by routerFor has no
    // scene reference of its own.
    achievements.contentachi = &list;
    achievements.showopti();
    // Several panels are opened on top of each other, so a single press of the back button has to
    // put all of them away.
    open("recordsbutton");
    open("gototestdrive2");
    // Without this check, the 1 expected after the back button could simply be left over from
    // before.
    ASSERT_EQ(showroomOf().working, 0);
    open("primarybackbutton");
    EXPECT_EQ(showroomOf().working, 1);
    EXPECT_EQ(at("levelwindow"), parkC);
    EXPECT_EQ(at("mystatswindow"), parkD);
    EXPECT_EQ(world.find("primarybackbutton").component<eng::UiImage>().sprite, "empty");
    EXPECT_EQ(world.find("primarybackbutton2").component<eng::UiImage>().sprite, "empty");
}

TEST_F(MenuRouter, NumbersWithoutARowDoNothing) {
    garage(5);
    std::vector<Vec3> before;
    // Positions are recorded before any router button exists. The new buttons are expected after
    // the old children, so the first before.size() entries still line up by index.
    for (eng::Transform* c : world.find("Canvas").transform().children()) before.push_back(c->localPosition());
    for (int n : {0, 7, 14, 17, 1000, 99999}) {
        SCOPED_TRACE(n);
        showoptions2& r = routerFor(n);
        r.showopti();
        // Hiding is tried as well as showing, because an unknown number must be harmless both
        // ways.
        r.hideoptions();
        frames(1);
    }
    const auto& after = world.find("Canvas").transform().children();
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i]->localPosition(), before[i]) << after[i]->gameObject().name();
    EXPECT_FALSE(prefs().hasKey("maa"));
    EXPECT_FALSE(prefs().hasKey("firstpress"));
    EXPECT_FALSE(scenes().loadPending());
    EXPECT_EQ(loadedScene(), 0);
}

// The quad before it is bought: every ride start and the ride menu only click.
TEST_F(MenuRouter, ALockedBikeStartsNoRideAndOpensNoRideMenu) {
    prefs().setInt("howmanyhiddenfound", 19);
    garage(20);
    // Set after the garage is opened and different from 20, so a ride start that stored the bike
    // on show would be seen.
    prefs().setInt("mopo", 3);
    for (int n : {1, 9, 12, 13, 112, 1123}) {
        SCOPED_TRACE(n);
        routerFor(n).showopti();
        EXPECT_EQ(at("levelwindow"), parkC);
        EXPECT_FALSE(prefs().hasKey("maa"));
        EXPECT_EQ(prefs().getInt("mopo"), 3);
        EXPECT_EQ(countNamed("loadingicon(Clone)"), 0);
        EXPECT_FALSE(scenes().loadPending());
    }
    auto& challenge = object("lockedchallenge").addComponent<startchallenge>();
    // The challenge itself is unlocked, which leaves the locked bike as the reason that the click
    // does nothing.
    challenge.islocked = 0;
    challenge.click();
    EXPECT_FALSE(prefs().hasKey("maa"));
    EXPECT_FALSE(scenes().loadPending());
    // Bought, the same button opens the ride menu.
    prefs().setInt("unlocked20", 1);
    open("gototestdrive2");
    EXPECT_EQ(at("levelwindow"), Vec3(0.0f));
}

// A ride takes the ratings of the bike it rides, from that bike's saved parts: not the bike on
// show's, and not a part only previewed in the shop.
TEST_F(MenuRouter, RidesTakeTheirOwnBikesSavedRatings) {
    const std::vector<int> bike14 = savedRatingsOf(14);
    const std::vector<int> bike12 = savedRatingsOf(12);
    // If both bikes had equal ratings, the comparisons below could not tell whose were used.
    ASSERT_NE(bike14, bike12);

    garage(12);
    world.find("testdrivebutton").component<newplayertestdrive>().starttestdrive();
    // The garage shows bike 12, but this test drive rides bike 14, so the ratings must be those of
    // 14.
    EXPECT_EQ(prefs().getInt("mopo"), 14);
    EXPECT_EQ(ratings(), bike14);
    frames(1);   // the test drive's scene replaces the garage

    // The second ride starts from an empty world and empty preferences, so no ratings from the
    // test drive remain.
    world.clear();
    prefs().deleteAll();
    garage(12);
    open("openpartsmenu");
    world.find("partstype9").component<showpartsselect>().selectpartss();
    // The part is chosen for the preview but not bought, so the saved parts of bike 12 stay as
    // they were.
    world.find("buyparts2").component<selectparts>().select2();
    // Read before the ride starts, while the preview still carries the unfitted part.
    const int previewSpeed = world.find("mopo33").component<rendertiedot>().totalspeed;
    routerFor(12).showopti();
    EXPECT_EQ(ratings(), bike12);
    EXPECT_NE(prefs().getInt("arvospeed"), previewSpeed) << "the preview of an unfitted part rode along";
}

}  // namespace
