// The in-ride menu: the control layout for each steering mode and gearbox, the two setting
// toggles (preference flipped, odometer saved, the map's scene reloaded or not) and the garage
// button.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ui/ui_text.h"
#include "game/ride/gamemenu.h"
#include "tests/game/ride/menu_fixture.h"

using namespace kaasu;
using eng::Vec3;

namespace {

class GameMenu : public kaasu::testing::MenuFixture {
protected:
    // The controls and the two setting texts, each at a place of its own.
    void controls() {
        object("Brake2place", nullptr, brakeAt);
        object("gearup", nullptr, gearupAt);
        object("geardown", nullptr, geardownAt);
        object("leanforward", nullptr, forwardAt);
        object("leanback", nullptr, backAt);
        object("leanright", nullptr, rightAt);
        object("leanleft", nullptr, leftAt);
        object("gearstext").addComponent<eng::UiText>().text = "Gears:\nAuto";
        object("controlmodetext").addComponent<eng::UiText>().text = "Steering:\nTilt";
    }
    gamemenu& menu() {
        eng::GameObject& m = object("gamemenu");
        for (const char* child : {"running", "panel1", "panel2", "finished"}) object(child, &m);
        return m.addComponent<gamemenu>();
    }
    Vec3 at(const char* name) { return world.find(name).transform().localPosition(); }
    std::string text(const char* name) { return world.find(name).component<eng::UiText>().text; }
    void setOrClear(const char* key, std::optional<int> v) {
        if (v) prefs().setInt(key, *v);
        else prefs().deleteKey(key);
    }

    const Vec3 brakeAt{150, 260, 0}, gearupAt{-90, 380, 0}, geardownAt{-90, 280, 0};
    const Vec3 forwardAt{280, 330, 0}, backAt{100, 330, 0}, rightAt{280, 130, 0}, leftAt{100, 130, 0};
};

TEST_F(GameMenu, ControlLayoutFollowsTheSteeringModeAndTheGearbox) {
    const Vec3 gearsOff{9999, -20, 0}, leanOff{9999, 9990, 0}, up{0, 120, 0};
    struct Case {
        std::optional<int> gears, tilting;   // nullopt: the preference was never written
        Vec3 brake, gearup, geardown, forward, back, right, left;
        const char* gearsText;
        const char* steeringText;
    };
    const Case cases[] = {
        // Automatic box, tilt: the front brake takes the gear-up place; no gear or steer buttons.
        {std::nullopt, std::nullopt, gearupAt, gearsOff, gearsOff, forwardAt, backAt, leanOff, leanOff,
         "Gears:\nAuto", "Steering:\nTilt"},
        {0, 0, gearupAt, gearsOff, gearsOff, forwardAt, backAt, leanOff, leanOff, "Gears:\nAuto", "Steering:\nTilt"},
        {2, 0, gearupAt, gearsOff, gearsOff, forwardAt, backAt, leanOff, leanOff, "Gears:\nAuto", "Steering:\nTilt"},
        // Automatic box, buttons: the brake stays; the parked gear buttons are lifted like the leans.
        {0, 1, brakeAt, gearsOff + up, gearsOff + up, forwardAt + up, backAt + up, rightAt, leftAt,
         "Gears:\nAuto", "Steering:\nButton"},
        {std::nullopt, 7, brakeAt, gearsOff + up, gearsOff + up, forwardAt + up, backAt + up, rightAt, leftAt,
         "Gears:\nAuto", "Steering:\nButton"},
        // Manual box, tilt: gear buttons stay where they are; steer buttons parked.
        {1, 0, brakeAt, gearupAt, geardownAt, forwardAt, backAt, leanOff, leanOff, "Gears:\nManual", "Steering:\nTilt"},
        {1, std::nullopt, brakeAt, gearupAt, geardownAt, forwardAt, backAt, leanOff, leanOff, "Gears:\nManual",
         "Steering:\nTilt"},
        // Manual box, buttons: the gear and lean buttons all lift by 120.
        {1, 1, brakeAt, gearupAt + up, geardownAt + up, forwardAt + up, backAt + up, rightAt, leftAt,
         "Gears:\nManual", "Steering:\nButton"},
        {1, -1, brakeAt, gearupAt + up, geardownAt + up, forwardAt + up, backAt + up, rightAt, leftAt,
         "Gears:\nManual", "Steering:\nButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("gears " + (c.gears ? std::to_string(*c.gears) : "absent") + ", tilting " +
                     (c.tilting ? std::to_string(*c.tilting) : "absent"));
        setOrClear("gears", c.gears);
        setOrClear("tilting", c.tilting);
        controls();
        gamemenu& m = menu();
        frames(1);
        EXPECT_EQ(m.gears, c.gears.value_or(0));
        EXPECT_EQ(m.tilting, c.tilting.value_or(0));
        EXPECT_EQ(at("Brake2place"), c.brake);
        EXPECT_EQ(at("gearup"), c.gearup);
        EXPECT_EQ(at("geardown"), c.geardown);
        EXPECT_EQ(at("leanforward"), c.forward);
        EXPECT_EQ(at("leanback"), c.back);
        EXPECT_EQ(at("leanright"), c.right);
        EXPECT_EQ(at("leanleft"), c.left);
        EXPECT_EQ(text("gearstext"), c.gearsText);
        EXPECT_EQ(text("controlmodetext"), c.steeringText);
        world.clear();
    }
}

// A scene without some of the controls still lays out the others, and nothing is logged as a
// failed start.
TEST_F(GameMenu, LayoutCopesWithMissingControls) {
    prefs().setInt("gears", 0);
    prefs().setInt("tilting", 1);
    object("leanforward", nullptr, forwardAt);
    object("controlmodetext").addComponent<eng::UiText>().text = "Steering:\nTilt";
    menu();
    eng::LogCapture log;
    frames(1);
    EXPECT_EQ(at("leanforward"), forwardAt + Vec3(0, 120, 0));
    EXPECT_EQ(text("controlmodetext"), "Steering:\nButton");
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();

    // Tilt with the automatic box but no gear-up button: the brake holder keeps its place.
    world.clear();
    prefs().setInt("tilting", 0);
    object("Brake2place", nullptr, brakeAt);
    menu();
    frames(1);
    EXPECT_EQ(at("Brake2place"), brakeAt);
}

// The toggles save the ride's distance before the reload replaces the bike, flip their
// preference and reload the map's scene; maps without a scene of their own ride on.
struct Toggle {
    const char* key;
    void (gamemenu::*press)();
    int gamemenu::*field;
};
const Toggle toggles[] = {{"tilting", &gamemenu::changetilting, &gamemenu::tilting},
                          {"gears", &gamemenu::changegears, &gamemenu::gears}};

TEST_F(GameMenu, TogglesSaveTheOdometerFlipTheSettingAndReloadTheMapsScene) {
    struct Case {
        int map;
        int scene;   // -1: nothing loads
    };
    const Case cases[] = {{5, 1}, {0, 1}, {13, 1}, {10, 2}, {11, 3}, {12, 4}, {101, -1}, {999, -1}, {3000, -1}};
    for (const Toggle& t : toggles) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(t.key) + " on map " + std::to_string(c.map));
            world.clear();
            markHandMade();
            prefs().setInt("maa", c.map);
            prefs().setInt(t.key, 0);
            prefs().setFloat("odometer7", 0.0f);
            bike(7, 1234.5f);
            gamemenu& m = menu();
            world.time().timeScale = 0.0f;   // pressed in the paused menu
            (m.*(t.press))();
            EXPECT_EQ(world.time().timeScale, 1.0f);
            EXPECT_EQ(prefs().getInt(t.key), 1);
            EXPECT_FLOAT_EQ(prefs().getFloat("odometer7"), 1234.5f);
            world.frame(eng::Time::headlessFrame);
            EXPECT_EQ(stillHandMade(), c.scene < 0);
            if (c.scene >= 0) {
                EXPECT_EQ(loadedScene(), c.scene);
            }
        }
    }
}

// The label of a toggle names the setting just saved, pressed either way, so on the maps that ride
// on without a reload it tells what the next ride takes.
TEST_F(GameMenu, TheToggleLabelsShowTheSavedSettingAtOnce) {
    prefs().setInt("maa", 999);
    struct Case {
        void (gamemenu::*press)();
        int gamemenu::*field;
        const char* label;
        int readAtStart;
        const char* shown;
    };
    const Case cases[] = {
        {&gamemenu::changegears, &gamemenu::gears, "gearstext", 0, "Gears:\nManual"},
        {&gamemenu::changegears, &gamemenu::gears, "gearstext", 1, "Gears:\nAuto"},
        {&gamemenu::changetilting, &gamemenu::tilting, "controlmodetext", 0, "Steering:\nButton"},
        {&gamemenu::changetilting, &gamemenu::tilting, "controlmodetext", 1, "Steering:\nTilt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        controls();
        gamemenu& m = menu();
        m.*(c.field) = c.readAtStart;
        (m.*(c.press))();
        EXPECT_EQ(text(c.label), c.shown);
        world.clear();
    }
}

// The setting as read at start decides what is written, not the preference at the press: 1
// turns it off, anything else on.
TEST_F(GameMenu, ToggleWritesTheOppositeOfTheSettingReadAtStart) {
    prefs().setInt("maa", 101);
    for (const Toggle& t : toggles) {
        for (const auto& [field, written] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{2, 1}, std::pair{-1, 1}}) {
            SCOPED_TRACE(std::string(t.key) + " read as " + std::to_string(field));
            gamemenu& m = menu();
            m.*(t.field) = field;
            prefs().setInt(t.key, 5);
            (m.*(t.press))();
            EXPECT_EQ(prefs().getInt(t.key), written);
            world.clear();
        }
    }
}

TEST_F(GameMenu, TogglesStillWorkBetweenACrashAndTheRespawn) {
    prefs().setInt("maa", 101);
    gamemenu& m = menu();   // no "mopo": nothing to save
    m.changetilting();
    EXPECT_EQ(prefs().getInt("tilting"), 1);
}

// The garage button saves the ride, shows the loading icon and loads the garage; a new player's
// menu puts the player back on bike 0.
TEST_F(GameMenu, GarageButtonSavesShowsTheLoadingIconAndLoadsTheGarage) {
    for (int isnewplayer : {0, 1, 2}) {
        SCOPED_TRACE("isnewplayer " + std::to_string(isnewplayer));
        world.clear();
        rideSetup();
        bike(9, 77.25f);
        gamemenu& m = menu();
        m.isnewplayer = isnewplayer;
        world.time().timeScale = 0.0f;
        m.togaragee();
        EXPECT_FLOAT_EQ(prefs().getFloat("odometer9"), 77.25f);
        EXPECT_EQ(countNamed("loadingicon(Clone)"), 1);
        EXPECT_EQ(world.find("loadingicon(Clone)").transform().parent(), &world.find("Canvas").transform());
        EXPECT_EQ(world.time().timeScale, 1.0f);
        EXPECT_EQ(prefs().getInt("mopo"), isnewplayer == 1 ? 0 : 9);
        world.frame(eng::Time::headlessFrame);
        EXPECT_EQ(loadedScene(), 0);
    }
}

}  // namespace
