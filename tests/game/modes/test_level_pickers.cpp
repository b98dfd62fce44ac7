// The in-ride menu's lava and drift level pickers: where they start, how far the arrows go and
// what the start button rides.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ui_text.h"
#include "game/bike/BikeAnimation.h"
#include "game/common/engine_bits.h"
#include "game/modes/selectdriftlevel.h"
#include "game/modes/selectlavalevel.h"
#include "tests/game/ride/menu_fixture.h"

using namespace kaasu;

namespace {

class LevelPickers : public kaasu::testing::MenuFixture {
protected:
    // A picker as the menu has it: the two arrows as children 0 and 1, the text by name.
    template <class Picker>
    Picker& picker(const char* textName) {
        eng::GameObject& p = object("picker");
        object("prev", &p);
        object("next", &p);
        object(textName).addComponent<eng::UiText>();
        textObject_ = textName;
        return p.addComponent<Picker>();
    }
    std::string shown() { return *shownText(world.find(textObject_)); }
    bool prevShown() { return world.find("picker").transform().child(0).gameObject().activeSelf(); }
    bool nextShown() { return world.find("picker").transform().child(1).gameObject().activeSelf(); }

    std::string textObject_;
};

TEST_F(LevelPickers, StartFromTheLastRideOrTheLimit) {
    struct Case {
        bool lava;
        int maa;
        int limit;        // the saved limit (0: never set)
        int selected;     // after the start
        const char* text;
        bool prev, next;
        int savedLimit;
    };
    const Case cases[] = {
        {true, 7, 0, 1, "Level 1 /149", false, false, 1},        // 0 becomes 1, and is saved
        {true, 305, 40, 40, "Level 40 /149", true, false, 40},   // after a drift ride: the limit
        {true, 120, 101, 20, "Level 20 /149", true, true, 101},
        {true, 100, 101, 0, "Level 0 /149", false, true, 101},   // the first challenge level is lava "0"
        {true, 299, 200, 149, "Level 149 /149", true, true, 200},   // capped after the arrows are set
        {false, 340, 0, 35, "Level 35 /35", true, false, 1},     // capped
        {false, 120, 12, 12, "Level 12 /35", true, false, 12},   // after a lava ride: the limit
        {false, 305, 12, 5, "Level 5 /35", true, true, 12},
        {false, 300, 12, 12, "Level 12 /35", true, false, 12},   // 300 is no drift level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lava ? "lava" : "drift") + " maa " + std::to_string(c.maa));
        world.clear();
        prefs().deleteAll();
        prefs().setInt("maa", c.maa);
        const char* key = c.lava ? "maxlavalevel" : "maxdriftlevel";
        if (c.limit) prefs().setInt(key, c.limit);
        levelpicker& p = c.lava ? static_cast<levelpicker&>(picker<selectlavalevel>("tracklavaleveltext"))
                                : picker<selectdriftlevel>("trackdriftleveltext");
        frames(1);
        EXPECT_EQ(p.selectedlevel, c.selected);
        EXPECT_EQ(shown(), c.text);
        EXPECT_EQ(prevShown(), c.prev);
        EXPECT_EQ(nextShown(), c.next);
        EXPECT_EQ(prefs().getInt(key), c.savedLimit);
    }
}

TEST_F(LevelPickers, ArrowsStopAtTheLimitAndAtOne) {
    prefs().setInt("maxlavalevel", 101);   // a new player's
    prefs().setInt("maa", 200);
    auto& lava = picker<selectlavalevel>("tracklavaleveltext");
    frames(1);
    EXPECT_EQ(shown(), "Level 100 /149");
    EXPECT_TRUE(nextShown());
    lava.pluslevel();
    EXPECT_EQ(shown(), "Level 101 /149");
    EXPECT_FALSE(nextShown());
    EXPECT_TRUE(prevShown());
    lava.pluslevel();
    EXPECT_EQ(lava.selectedlevel, 101);
    lava.minuslevel();
    EXPECT_EQ(shown(), "Level 100 /149");
    EXPECT_TRUE(nextShown());

    world.clear();
    prefs().setInt("maxdriftlevel", 35);
    prefs().setInt("maa", 333);
    auto& drift = picker<selectdriftlevel>("trackdriftleveltext");
    frames(1);
    drift.pluslevel();   // 34: the next arrow stops one before the last level
    EXPECT_EQ(drift.selectedlevel, 34);
    EXPECT_TRUE(nextShown());
    drift.pluslevel();
    EXPECT_EQ(shown(), "Level 35 /35");
    EXPECT_FALSE(nextShown());
    for (int i = 0; i < 40; ++i) drift.minuslevel();
    EXPECT_EQ(shown(), "Level 1 /35");
    EXPECT_FALSE(prevShown());
    EXPECT_TRUE(nextShown());
}

// In a riding scene: after a fall the start button starts the level in place; while the rider
// still sits on the bike (a pause) it goes to the garage.
TEST_F(LevelPickers, StartRidesTheLevelInPlaceAfterAFallAndFromTheGarageInAPause) {
    prefs().setInt("maxlavalevel", 31);
    prefs().setInt("maxdriftlevel", 20);
    ride(1, 5, 3);
    world.find("Player").component<BikeAnimation>().kaatuunytt();
    frames(1);
    world.find("lavapicker").component<selectlavalevel>().minuslevel();
    world.time().timeScale = 0.0f;
    world.find("lavapicker").component<selectlavalevel>().click();
    EXPECT_EQ(prefs().getInt("maa"), 130);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(world.find("gamemenu").transform().localPosition(), eng::Vec3(9990.0f, 0.0f, 0.0f));
    frames(2);
    EXPECT_EQ(loadedScene(), 1);
    ASSERT_NE(world.tryFind("haasteet"), nullptr);   // the level's set, built in place

    frames(80);   // the new rider is seated
    ASSERT_NE(world.find("Player").transform().parent(), nullptr);
    world.find("driftpicker").component<selectdriftlevel>().click();
    EXPECT_EQ(prefs().getInt("maa"), 320);
    frames(2);
    EXPECT_EQ(loadedScene(), 0);
}

}  // namespace
