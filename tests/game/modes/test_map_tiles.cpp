// The garage's map tiles and the challenge-levels window: which tile rides which scene, what a
// locked tile costs, and how the window's fill opens and scrolls the level list.
#include <gtest/gtest.h>

#include <string>

#include "content/generators/level_select.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "game/common/engine_bits.h"
#include "game/modes/closepanel.h"
#include "game/modes/selecttrack.h"
#include "game/ride/levelloader.h"
#include "game/ride/openchallengee.h"
#include "tests/game/ride/menu_fixture.h"

using namespace kaasu;
using eng::Vec3;

namespace {

// Taps the garage's map tiles and checks the chosen map, the coins and the scene that follows,
// then does the same for the window that lists the challenge levels. Most tests build only the
// objects they need: loader() marks the world as hand-made, a tile is tapped, and untilLoaded()
// runs frames until a scene load has replaced that world. The window tests add a list of rows
// whose state the tile fills in from the saved maxlevel. The last test loads the real garage and
// walks through tile, window and level button together.
class MapTiles : public kaasu::testing::MenuFixture {
protected:
    // Call it before the tap: the mark it sets is what stillHandMade() looks for, and the
    // levelloader it creates carries the load. The loading screen starts hidden.
    void loader() {
        markHandMade();
        eng::GameObject& screen = object("loadingscreen");
        screen.setActive(false);
        object("levelloader").addComponent<levelloader>().loadingScreen = &screen;
    }
    selecttrack& tile(int map, int unlocked) {
        auto& t = object("maptile" + std::to_string(map)).addComponent<selecttrack>();
        t.maanumero = map;
        t.unlocked = unlocked;
        return t;
    }
    // Gives up after ten frames, so a tap that loads nothing still returns, with the hand-made
    // world in place for the caller to check.
    void untilLoaded() {
        for (int i = 0; i < 10 && stillHandMade(); ++i) world.frame(eng::Time::headlessFrame);
    }
    // A levels list of 75 rows as the garage has it, the labels left empty, under a canvas.
    eng::GameObject& levelList(eng::GameObject& window) {
        window.addComponent<eng::UiRect>();
        eng::GameObject& list = object("contentlevels", &window);
        list.addComponent<eng::UiRect>();
        // Row i is child i but is named level i+1, and each row lies 80 units below the one
        // before. Only the first starts open, both in its button and in its openchallengee,
        // because the two flags are separate.
        for (int i = 0; i < levelButtons; ++i) {
            eng::GameObject& row = object("level" + std::to_string(i + 1), &list, Vec3(0.0f, -80.0f * i, 0.0f));
            row.addComponent<eng::UiRect>().size = {560.0f, 70.0f};
            row.addComponent<eng::UiButton>().interactable = i == 0;
            row.addComponent<openchallengee>().isopen = i == 0 ? 1 : 0;
            object("label", &row).addComponent<eng::UiText>();
        }
        return list;
    }
    // k is the child index, counted from zero, so button 4 is the object named level5.
    openchallengee& button(eng::GameObject& list, int k) { return list.transform().child(k).gameObject().component<openchallengee>(); }
    bool interactable(eng::GameObject& list, int k) {
        return list.transform().child(k).gameObject().component<eng::UiButton>().interactable;
    }
    std::string label(eng::GameObject& list, int k) {
        return *shownText(list.transform().child(k).child(0).gameObject());
    }
    // Where the first row stands on screen, in pixels from the bottom.
    float firstRowPixelsY(eng::GameObject& list) {
        // Lays the canvas out afresh, so a scroll made a moment ago is measured without running a
        // frame.
        const auto& layout = world.system<eng::UiSystem>().relayout();
        return layout.tryNode(list.transform().child(0).gameObject().component<eng::UiRect>())->box.center().y;
    }
};

TEST_F(MapTiles, AnOpenTileRidesItsMapInItsScene) {
    struct Case {
        int map;
        int scene;
    };
    for (const Case c : {Case{5, 1}, Case{0, 1}, Case{13, 1}, Case{10, 2}, Case{11, 3}, Case{12, 4}}) {
        SCOPED_TRACE("map " + std::to_string(c.map));
        world.clear();
        prefs().setInt("coins", 500);
        loader();
        selecttrack& t = tile(c.map, 1);
        // Time stands still as in a pause; the tap has to set it going again before the ride.
        world.time().timeScale = 0.0f;
        t.click();
        EXPECT_EQ(prefs().getInt("maa"), c.map);
        EXPECT_EQ(world.time().timeScale, 1.0f);
        EXPECT_EQ(t.coinsis, 500);
        EXPECT_EQ(prefs().getInt("coins"), 500);
        // An open tile takes no coins and writes no unlock key, which is why the key must be
        // absent here and not merely 0.
        EXPECT_FALSE(prefs().hasKey("unlockedmaa" + std::to_string(c.map)));
        untilLoaded();
        EXPECT_EQ(loadedScene(), c.scene);
    }
}

TEST_F(MapTiles, ALockedTileSellsOneRide) {
    struct Case {
        int map;
        int coins;
        int left;    // after the tap
        int scene;   // -1: nothing loads
    };
    // The price is 10000: 9999 is one short and leaves everything as it was, exactly 10000 is
    // enough and leaves 0, and 25000 leaves 15000. Map 11 shows that a bought ride also goes to
    // its own scene.
    for (const Case c : {Case{5, 9999, 9999, -1}, Case{5, 0, 0, -1}, Case{5, 10000, 0, 1}, Case{5, 25000, 15000, 1},
                         Case{11, 25000, 15000, 3}}) {
        SCOPED_TRACE("map " + std::to_string(c.map) + " coins " + std::to_string(c.coins));
        world.clear();
        prefs().deleteAll();
        prefs().setInt("coins", c.coins);
        prefs().setInt("maa", 7);
        loader();
        selecttrack& t = tile(c.map, 0);
        EXPECT_EQ(t.prize, 10000);
        t.click();
        EXPECT_EQ(t.coinsis, c.left);
        EXPECT_EQ(prefs().getInt("coins"), c.left);
        const bool sold = c.scene >= 0;
        // A refused tap must keep the earlier choice, 7, or the next ride would go to a map that
        // was not paid for.
        EXPECT_EQ(prefs().getInt("maa"), sold ? c.map : 7);
        EXPECT_EQ(prefs().getInt("unlockedmaa" + std::to_string(c.map)), sold ? 1 : 0);
        untilLoaded();
        EXPECT_EQ(stillHandMade(), !sold);
        if (sold) {
            EXPECT_EQ(loadedScene(), c.scene);
        }
    }
}

TEST_F(MapTiles, TheLevelsTileOpensTheWindowAndLoadsNothing) {
    loader();
    prefs().setInt("maa", 7);
    eng::GameObject& window = object("levelswindow", nullptr, Vec3(9990.0f, 0.0f, 0.0f));
    eng::GameObject& list = levelList(window);
    selecttrack& t = tile(selecttrack::levelsTile, 1);
    t.contentlevels = &list;
    frames(1);
    t.click();
    EXPECT_EQ(window.transform().localPosition(), Vec3(0.0f));
    // The levels tile opens a window instead of a map, so its own number must not replace the
    // saved choice.
    EXPECT_EQ(prefs().getInt("maa"), 7);
    frames(5);
    EXPECT_TRUE(stillHandMade());
}

TEST_F(MapTiles, TheFillNumbersOpensAndScrollsTheListOnce) {
    struct Case {
        int maxlevel;
        int opened;       // window buttons 1 .. opened become open
        float movedPx;    // how far the list rises on a 1080-pixel screen
    };
    // The number of open buttons is maxlevel less 100, held between 0 and 74, so 300 opens no more
    // than 174 does. The list stays put up to 103; from 104 it rises 120 pixels for each open
    // button, as in 4 * 120 = 480 and 74 * 120 = 8880.
    for (const Case c : {Case{100, 0, 0.0f}, Case{0, 0, 0.0f}, Case{103, 3, 0.0f}, Case{104, 4, 480.0f},
                         Case{110, 10, 1200.0f}, Case{174, 74, 8880.0f}, Case{300, 74, 8880.0f}}) {
        SCOPED_TRACE("maxlevel " + std::to_string(c.maxlevel));
        world.clear();
        // The expected movement is in pixels, so the screen size has to be fixed before the canvas
        // is laid out.
        input.setScreenSize(1920, 1080);
        prefs().setInt("maxlevel", c.maxlevel);
        eng::GameObject& canvas = object("canvas");
        auto& cv = canvas.addComponent<eng::Canvas>();
        cv.matchWidthOrHeight = 0.5f;
        eng::GameObject& window = object("levelswindow", &canvas);
        eng::GameObject& list = levelList(window);
        selecttrack& t = tile(selecttrack::levelsTile, 1);
        t.contentlevels = &list;
        frames(1);   // the tile reads `maxlevel` when it starts
        EXPECT_EQ(t.maxlevelis, c.maxlevel);
        const float before = firstRowPixelsY(list);
        t.fillLevels();
        // Starts at 1 because the fill leaves row 0 alone. The label is one above the level
        // number: button 4 reads "5" and carries levelnumber 4.
        for (int k = 1; k <= 74; ++k) {
            SCOPED_TRACE("button " + std::to_string(k));
            EXPECT_EQ(label(list, k), std::to_string(k + 1));
            EXPECT_EQ(button(list, k).levelnumber, k);
            const bool open = k <= c.opened;
            EXPECT_EQ(button(list, k).isopen, open ? 1 : 0);
            EXPECT_EQ(interactable(list, k), open);
        }
        EXPECT_EQ(button(list, 0).isopen, 1);   // the scene's own first level is left as it is
        EXPECT_EQ(label(list, 0), "");
        EXPECT_FLOAT_EQ(firstRowPixelsY(list) - before, c.movedPx);
        t.fillLevels();   // a second opening shows the same rows
        // Still measured from the position before the first fill: a scroll that added up would
        // give 960 instead of 480 at maxlevel 104.
        EXPECT_FLOAT_EQ(firstRowPixelsY(list) - before, c.movedPx);
    }
}

// The garage scene's tiles and window, as a player meets them.
TEST_F(MapTiles, TheGarageShowsTheTilesAndTheParkedWindow) {
    // Opens buttons 1 to 4 beside the first level, so level5 is the highest that can be ridden.
    prefs().setInt("maxlevel", 104);
    prefs().setInt("newplayerchallenge", 1);   // not the first visit, which opens levels up to 100
    scenes().loadNow(0);
    frames(1);
    for (const MapTile& m : mapTiles) {
        SCOPED_TRACE("tile " + std::to_string(m.map));
        auto& t = world.find("maptile" + std::to_string(m.map)).component<selecttrack>();
        EXPECT_EQ(t.maanumero, m.map);
        EXPECT_EQ(t.unlocked, m.open ? 1 : 0);
        // Spells out which maps are open, apart from the mapTiles table, so a changed flag in the
        // table is noticed here.
        EXPECT_EQ(t.unlocked, (m.map <= 3 || m.map == 112) ? 1 : 0);
        // Only a locked tile carries a price child.
        EXPECT_EQ(world.find("maptile" + std::to_string(m.map)).transform().tryFind("price") != nullptr, !m.open);
    }
    EXPECT_EQ(world.find("mapsmenu").transform().parent()->gameObject().name(), "levelselect");
    eng::GameObject& window = world.find("levelswindow");
    EXPECT_EQ(window.transform().localPosition(), Vec3(9990.0f, 0.0f, 0.0f));
    eng::GameObject& list = world.find("contentlevels");
    ASSERT_EQ(list.transform().childCount(), levelButtons);
    auto& first = world.find("level1").component<openchallengee>();
    EXPECT_EQ(first.levelnumber, 0);
    EXPECT_EQ(first.isopen, 1);
    EXPECT_EQ(world.find("maptile112").component<selecttrack>().contentlevels.get(), &list);

    // Open the window, ride the highest open level; the next one takes no press.
    world.find("maptile112").component<selecttrack>().click();
    EXPECT_EQ(window.transform().localPosition(), Vec3(0.0f));
    EXPECT_TRUE(world.find("level5").component<eng::UiButton>().interactable);
    EXPECT_FALSE(world.find("level6").component<eng::UiButton>().interactable);
    // Called directly, past the disabled button, so clickmee() itself has to refuse a closed
    // level. The saved map stays at 0, as it was never set.
    world.find("level6").component<openchallengee>().clickmee();
    EXPECT_EQ(prefs().getInt("maa"), 0);
    world.find("levelswindow").component<closepanel>().close();
    EXPECT_EQ(window.transform().localPosition(), Vec3(9990.0f, 0.0f, 0.0f));
    world.find("level5").component<openchallengee>().clickmee();
    // level5 carries levelnumber 4, and challenge levels are saved from 100 up: 100 + 4 = 104.
    EXPECT_EQ(prefs().getInt("maa"), 104);
}

}  // namespace
