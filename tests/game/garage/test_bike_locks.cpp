// Bike locks, purchase and sale on the real garage scene: the last bike's lock and its unlock
// panel, buying it, the sale value from the fitted parts and a sale that returns them to stock.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

#include "content/generators/bike_table.h"
#include "engine/ui/ui_button.h"
#include "game/common/engine_bits.h"
#include "game/garage/bike_locks.h"
#include "game/garage/garage_buttons.h"
#include "game/garage/rendercamera.h"
#include "game/garage/rendertiedot.h"
#include "game/garage/selectglobalmopo.h"
#include "game/garage/sellmenu.h"
#include "game/garage/showoptions2.h"
#include "tests/game/ride/menu_fixture.h"

using namespace kaasu;

namespace {

// Buttons checked as a group on a locked bike. They do not come back as a group after a purchase,
// where opensellmenu stays off, so the purchase test checks buttons by name.
const char* const lockedButtons[] = {"gototestdrive2", "openpartsmenu", "openpaintmenu", "openupgradesmenu", "opensellmenu"};

class BikeLocks : public kaasu::testing::MenuFixture {
protected:
    void garage(int bike) { returningGarage(bike); }
    bool interactable(const char* name) { return canvasObject(world, name).component<eng::UiButton>().interactable; }
    eng::GameObject& panel() { return world.find("selectglobalmopo"); }
    // Calls the panel's click handler directly, so a purchase can be tried without going through a
    // button's interactable state.
    void buy() { panel().component<selectglobalmopo>().click(); }
    void openSell() { world.find("opensellmenu").component<showoptions2>().showopti(); }
    sellmenu& sell() { return world.find("sellmenu").component<sellmenu>(); }
    // The bike the camera shows is held apart from the saved "mopo" choice, so a sale has to move
    // both.
    int bikeOnShow() { return world.find("renderplace").component<rendercamera>().mopo; }
    // Read from the bike table, so the tests keep holding when a price there changes.
    int price(int bike) { return bikeRow(bike).price; }
};

// Either condition is enough: 0 helmets with unlocked20 at 1 is open, and 25 helmets with a stored
// 0 is open too. Bike 19 stays open in each case with no key of its own.
TEST_F(BikeLocks, TheLastBikeOpensWithTwentyHelmetsOrAPurchase) {
    struct Case {
        int found;
        int unlocked;   // -1: absent
        bool open;
    };
    for (const Case& c : {Case{19, -1, false}, Case{20, -1, true}, Case{0, 1, true}, Case{25, 0, true}}) {
        // The -1 cases need unlocked20 to be absent, so nothing may stay from the case before.
        prefs().deleteAll();
        prefs().setInt("howmanyhiddenfound", c.found);
        if (c.unlocked >= 0) prefs().setInt("unlocked20", c.unlocked);
        EXPECT_EQ(isBikeOpen(20), c.open) << c.found;
        EXPECT_TRUE(isBikeOpen(19));
    }
}

TEST_F(BikeLocks, ALockedBikeShowsTheHelmetCountAndSwitchesItsButtonsOff) {
    prefs().setInt("howmanyhiddenfound", 19);
    garage(20);
    EXPECT_EQ(*shownText(world.find("selectglobalmopotext")), "Helmets found");
    EXPECT_EQ(*shownText(world.find("selectglobalprize")), "19/20");
    for (const char* b : lockedButtons) EXPECT_FALSE(interactable(b)) << b;
    EXPECT_EQ(panel().transform().localPosition(), eng::Vec3(0.0f));
    EXPECT_TRUE(world.find("iapcamera").transform().child(0).gameObject().activeSelf());
    EXPECT_EQ(panel().component<selectglobalmopo>().prize, price(20));

    prefs().setInt("howmanyhiddenfound", 20);
    garage(20);
    for (const char* b : lockedButtons) EXPECT_TRUE(interactable(b)) << b;
    // Opening by helmets writes no unlock key; the bike's state then rests on the saved count
    // alone.
    EXPECT_FALSE(prefs().hasKey("unlocked20"));
    EXPECT_FALSE(world.find("iapcamera").transform().child(0).gameObject().activeSelf());
}

// One coin short must change nothing: balance, unlock key, purchase count and buttons all stay as
// they were.
TEST_F(BikeLocks, BuyingWithExactlyThePriceLeavesNothingAndOpensTheBike) {
    prefs().setInt("howmanyhiddenfound", 19);
    prefs().setInt("coins", price(20) - 1);
    garage(20);
    buy();
    EXPECT_EQ(prefs().getInt("coins"), price(20) - 1);
    EXPECT_FALSE(prefs().hasKey("unlocked20"));
    EXPECT_FALSE(prefs().hasKey("paidmoped"));
    EXPECT_FALSE(interactable("gototestdrive2"));

    // The garage is not loaded again, so the second tap succeeds only if the balance is read from
    // the preferences at the tap.
    prefs().setInt("coins", price(20));
    buy();
    EXPECT_EQ(prefs().getInt("coins"), 0);
    EXPECT_EQ(*shownText(world.find("coins")), "0");
    EXPECT_EQ(prefs().getInt("unlocked20"), 1);
    EXPECT_EQ(prefs().getInt("paidmoped"), 1);
    EXPECT_EQ(prefs().getInt("mopo"), 20);
    EXPECT_TRUE(interactable("gototestdrive2"));
    EXPECT_TRUE(interactable("openpartsmenu"));
    EXPECT_FALSE(interactable("opensellmenu"));
}

// Variant 1 is stock and adds nothing. The price part is 58824, and the two variants of 5 in slots
// 1 and 18 add 4800 and 1000 between them, 64624 in all. Index 18 is slot 19, outside the counted
// range, so raising it leaves the sum unchanged.
TEST_F(BikeLocks, TheSaleValueCountsThePriceAndTheFittedPartsOfSlotsOneToEighteen) {
    std::array<int, 20> parts{};
    parts.fill(1);
    parts[0] = 5;
    parts[17] = 5;
    EXPECT_EQ(saleValue(100000, 3, parts), 58824 + 4800 + 1000);
    parts[18] = 5;
    EXPECT_EQ(saleValue(100000, 3, parts), 64624);
}

TEST_F(BikeLocks, SellingABikePaysReturnsItsPartsAndShowsTheBikeBefore) {
    prefs().setInt("coins", 100);
    prefs().setInt("1parts1", 3);
    prefs().setInt("1partspaid13", 1);
    prefs().setInt("1parts19", 4);
    prefs().setInt("unlocked1", 1);
    garage(1);
    openSell();
    // Mirrors the saved parts, with slot s at index s - 1 and unsaved slots at 1. Slot 19 is
    // filled in to match the save, though it adds no value.
    std::array<int, 20> fitted{};
    fitted.fill(1);
    fitted[0] = 3;
    fitted[18] = 4;
    const int worth = saleValue(price(1), 1, fitted);
    EXPECT_EQ(sell().mopedworth, worth);
    EXPECT_EQ(*shownText(world.find("sellprizeinfo")),
              "Sell your\n" + bikeRow(1).name + "\nFor " + std::to_string(worth) + " ?");
    EXPECT_TRUE(world.find("sellnowbutton").component<eng::UiButton>().interactable);
    sell().sellbike();
    EXPECT_EQ(prefs().getInt("coins"), 100 + worth);
    for (int s = 1; s <= 18; ++s) EXPECT_EQ(prefs().getInt("1parts" + std::to_string(s)), 1) << s;
    EXPECT_EQ(prefs().getInt("1partspaid13"), 0);
    // Slot 19 is not paid for, and the sale leaves its saved variant alone.
    EXPECT_EQ(prefs().getInt("1parts19"), 4);
    EXPECT_EQ(prefs().getInt("unlocked1"), 0);
    EXPECT_EQ(prefs().getInt("mopo"), 0);
    EXPECT_EQ(bikeOnShow(), 0);
    // The sale also closes its menu by moving it far out to the side.
    EXPECT_EQ(world.find("sellmenu").transform().localPosition(), eng::Vec3(9990.0f, 150.0f, 0.0f));
}

TEST_F(BikeLocks, TheFirstBikeCannotBeSold) {
    garage(0);
    openSell();
    EXPECT_EQ(*shownText(world.find("sellprizeinfo")), "Cant sell\nfirst moped");
    EXPECT_FALSE(world.find("sellnowbutton").component<eng::UiButton>().interactable);
}

TEST_F(BikeLocks, ASaleWithoutTheCoinShowerStillReturnsThePartsAndTheBalanceStopsAtTheTop) {
    // Only 10 below the largest int, so adding the sale value would overflow; the balance must
    // stop at INT_MAX instead.
    prefs().setInt("coins", INT_MAX - 10);
    prefs().setInt("3parts5", 5);
    garage(3);
    // Removed after the garage has loaded, so only the sale meets their absence; the payment, the
    // parts reset and the change of bike must still all happen.
    world.destroy(world.find("coinefektiparent"));
    world.destroy(world.find("iapcamera2"));
    frames(1);
    openSell();
    sell().sellbike();
    EXPECT_EQ(prefs().getInt("coins"), INT_MAX);
    EXPECT_EQ(prefs().getInt("3parts5"), 1);
    // From bike 3 the choice goes to bike 0, not to bike 2.
    EXPECT_EQ(prefs().getInt("mopo"), 0);
}

}  // namespace
