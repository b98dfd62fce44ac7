// The garage's controls send their analytics events: each control's click list, as scene 0 and
// the map menu hold them, ends with the event that names it, sent after the control's own work
// (a map tile's event carries the map the tile has just set).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/services.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_toggle.h"
#include "tests/game/ride/menu_fixture.h"

using namespace kaasu;
using nlohmann::json;

namespace {

// The tests work the controls of a loaded garage and read what was sent from the services' report.
// press() runs a control's own listeners, and lastEvent() then gives the newest entry of the
// analytics list.
class GarageEvents : public kaasu::testing::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // mkdtemp() writes the final name over the six X's, so it needs a writable string. The
        // folder is new for each test, which keeps one test's stored data out of the next.
        std::string pattern = (std::filesystem::temp_directory_path() / "kaasu-events-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        eng::ServiceSettings settings;
        settings.dataFolder = folder;
        // The services are set up before the garage is loaded, so the scene starts with this
        // folder's data.
        world.system<eng::Services>().configure(settings, true);
        returningGarage(0);
    }
    void TearDown() override {
        MenuFixture::TearDown();
        std::error_code ec;
        // The overload with an error code doesn't throw, so a folder that can't be removed doesn't
        // fail the test.
        std::filesystem::remove_all(folder, ec);
    }
    json lastEvent() {
        const json sent = world.system<eng::Services>().report()["analytics"];
        // Null stands for "nothing sent yet". It can be compared like an event, and looking up a
        // key in it gives null, so a missing event fails a check instead of stopping the program.
        return sent.empty() ? json() : sent.back();
    }
    void press(const char* name) {
        eng::GameObject& control = world.find(name);
        // A button's click list is invoked directly, without a pointer. A control without a button
        // must be a toggle: it is flipped, so a second press would turn it back.
        if (auto* button = control.tryComponent<eng::UiButton>()) {
            button->onClick.invoke(*button);
        } else {
            auto& toggle = control.component<eng::UiToggle>();
            toggle.setIsOn(!toggle.isOn());
        }
        frames(1);
    }
    std::string folder;
};

TEST_F(GarageEvents, EachControlSendsTheEventItsNameDescribes) {
    struct Case {
        const char* control;
        const char* event;
    };
    // One garage serves the whole table, so the rows build on each other: a menu is opened, saved
    // and closed in that order. A null event marks a control that must leave the last event as it
    // was.
    const Case cases[] = {
        {"openpartsmenu", "avaapartsmenun"},    {"savepartsbutton", "ostaapartsin"},
        {"closepartsmenu", nullptr},            {"openpaintmenu", "avaapaintmenun"},
        {"savepaintbutton", "ostaapaintin"},    {"closepaintmenu", nullptr},
        {"wheelieboardbutton", "rankinglistaan"}, {"timeboardbutton", "rankinglistaan2"},
        {"totalboardbutton", "rankinglistaan2"}, {"rankingbutton", "faceleaderiin"},
        {"graphicsbutton", "shadows"},          {"Toggle", "experttiin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const json before = lastEvent();
        press(c.control);
        if (!c.event) {
            EXPECT_EQ(lastEvent(), before) << "a control without an event sends none";
            continue;
        }
        EXPECT_EQ(lastEvent()["name"], c.event);
        // These events carry one parameter, named like the event itself and with an empty text as
        // its value.
        EXPECT_EQ(lastEvent()["params"], json({{c.event, ""}}));
    }
}

TEST_F(GarageEvents, RideButtonAndMapTileSendTheirValues) {
    // Set before the presses, because the events take the balance when the control is worked. The
    // values go out as numbers, not as text.
    prefs().setInt("coins", 4321);
    press("gototestdrive2");
    EXPECT_EQ(lastEvent(), json({{"name", "bikesiin"}, {"params", {{"coinssei", 4321}, {"bike", 0}}}}));
    press("doublecoins");
    EXPECT_EQ(lastEvent(), json({{"name", "doublecoins"}, {"params", {{"coins", 4321}}}}));
    press("maptile3");
    EXPECT_EQ(lastEvent(), json({{"name", "tracks"}, {"params", {{"track", 3}}}}));
}

TEST_F(GarageEvents, ClosingTheNewDayPanelSendsTheDaysPlayed) {
    prefs().setInt("howmanyday", 4);
    eng::GameObject& panel = world.instantiate(eng::Resources::instance().load("dailyoffer"), &world.find("Canvas").transform());
    std::vector<eng::UiButton*> buttons;
    panel.componentsInChildren(buttons);
    // With exactly one button in the panel, the first one found is sure to be the one that closes
    // it.
    ASSERT_EQ(buttons.size(), 1u);
    buttons[0]->onClick.invoke(*buttons[0]);
    frames(1);
    EXPECT_EQ(lastEvent(), json({{"name", "playday"}, {"params", {{"dayis", 4}}}}));
}

}  // namespace
