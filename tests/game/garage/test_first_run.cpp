// A fresh install's first garage start: the defaults of every bike's colours and tuning, the
// best times, the name, helmet and visor, written once and again only after everything is
// deleted; then the whole set of saved values after the garage and the first ride, against the
// game's list of first-run writers.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "engine/core/random.h"
#include "engine/services/services.h"
#include "game/common/engine_bits.h"
#include "game/garage/showoptions2.h"
#include "tests/game/ride/menu_fixture.h"

using namespace kaasu;

namespace {

constexpr int firstRunBikes = 22;
const char* const intKeys[] = {"rim",      "exhaust",     "brake",     "suspension",     "turbo",     "nitro",
                               "rimpaid",  "exhaustpaid", "brakepaid", "suspensionpaid", "turbopaid", "nitropaid"};
const char* const amountKeys[] = {"nitroamount", "camshaftamount", "wheelamount", "airamount"};

// Every saved value, as text, by key.
std::map<std::string, std::string> everything() {
    std::map<std::string, std::string> out;
    eng::Preferences::instance().forEach([&](const std::string& key, const eng::PrefValue& v) {
        out[key] = v.type == eng::PrefType::String ? v.s : v.type == eng::PrefType::Float ? std::to_string(v.f) : std::to_string(v.i);
    });
    return out;
}

class FirstRun : public kaasu::testing::MenuFixture {
protected:
    void freshGarage() {
        prefs().deleteAll();
        scenes().loadNow(0);
        frames(1);
    }
    float f(const std::string& key) { return prefs().getFloat(key); }
};

TEST_F(FirstRun, EveryBikeGetsItsColoursAndTuningAndThePlayerANameHelmetAndVisor) {
    freshGarage();
    EXPECT_EQ(prefs().getInt("varit"), 1);
    for (int bike = 0; bike < firstRunBikes; ++bike) {
        SCOPED_TRACE(bike);
        const std::string b = std::to_string(bike);
        for (int c = 1; c <= 3; ++c) {
            const std::string n = std::to_string(c);
            EXPECT_EQ(f(b + "chassiscolor" + n), 0.1f);
            EXPECT_EQ(f(b + "rim1color" + n), 0.1f);
            EXPECT_EQ(f(b + "rim2color" + n), c == 2 ? 0.3f : 0.1f);
            EXPECT_GE(f(b + "bodycolor" + n), 0.1f);
            EXPECT_LE(f(b + "bodycolor" + n), 0.9f);
            EXPECT_FALSE(prefs().hasKey(b + "seatcolor" + n));
        }
        for (const char* k : amountKeys) EXPECT_EQ(f(b + k), 1.0f) << k;
        for (const char* k : intKeys) EXPECT_EQ(prefs().getInt(b + k), 1) << k;
    }
    EXPECT_EQ(f("reaction"), 1.0f);
    for (const char* k : {"besttime1", "besttime4", "besttime4manual", "besttime8"}) EXPECT_EQ(f(k), 666.0f) << k;
    const std::string name = prefs().getString("myname");
    EXPECT_TRUE(std::regex_match(name, std::regex("Gamer(0|[1-9][0-9]{0,6})"))) << name;
    EXPECT_EQ(prefs().getString("enemyname30"), name);
    EXPECT_EQ(*shownText(world.find("nametext")), name);
    EXPECT_EQ(prefs().getInt("helmet"), 1);
    EXPECT_EQ(prefs().getInt("visor"), 1);
    // The body channels are drawn apart: not one colour for every bike.
    EXPECT_NE(f("0bodycolor1"), f("1bodycolor1"));
}

TEST_F(FirstRun, TheNameTakesTheWholeRangeOfTheDraw) {
    for (float drawn : {1999998.0f, 0.0f}) {
        SCOPED_TRACE(drawn);
        eng::Random::Script script;
        script.draws.assign(firstRunBikes * 3, 0.5f);
        script.draws.push_back(drawn);
        world.clear();
        world.random().useScript(&script);
        freshGarage();
        world.random().useScript(nullptr);
        ASSERT_GT(script.asked.size(), static_cast<std::size_t>(firstRunBikes * 3));
        EXPECT_EQ(script.asked[0], (std::pair<float, float>(0.1f, 0.9f)));
        EXPECT_EQ(script.asked[firstRunBikes * 3], (std::pair<float, float>(0.0f, 1999999.0f)));
        EXPECT_EQ(prefs().getString("myname"), drawn == 0.0f ? "Gamer0" : "Gamer1999998");
    }
}

TEST_F(FirstRun, ALaterStartWritesNothingUntilEverythingIsDeleted) {
    freshGarage();
    const auto first = everything();
    world.clear();
    world.random().seed(4);   // another draw would show in the colours and the name
    scenes().loadNow(0);
    frames(1);
    for (const auto& [key, value] : everything()) {
        if (key == "musa") continue;   // the menu music steps to its next track on every visit
        auto it = first.find(key);
        EXPECT_TRUE(it != first.end() && it->second == value) << key << " = " << value;
    }
    EXPECT_EQ(everything().size(), first.size());

    world.clear();
    freshGarage();
    EXPECT_EQ(prefs().getInt("varit"), 1);
    EXPECT_EQ(everything().size(), first.size());
    EXPECT_NE(prefs().getString("myname"), first.at("myname"));   // drawn afresh
}

// The first run writes "{b}suspension" and "{b}turbo" = 1, which are not the upgrade levels: a
// fresh install's upgrade panel shows every row at level 1.
TEST_F(FirstRun, UpgradeRowsStayAtLevelOne) {
    prefs().deleteAll();
    prefs().setInt("newplayergarages", 1);
    prefs().setInt("mopo", 7);
    scenes().loadNow(0);
    frames(1);
    ASSERT_EQ(prefs().getInt("7suspension"), 1);
    ASSERT_EQ(prefs().getInt("7turbo"), 1);
    world.find("openupgradesmenu").component<showoptions2>().showopti();
    frames(1);
    for (const char* word : {"motor", "rpm", "suspension", "turbo"})
        EXPECT_EQ(*shownText(world.find(std::string(word) + "level")), "1 / 10") << word;
}

// The defaults come first: the showroom's preview of a fresh install is painted from them, not
// from absent keys. The engine starts components in scene order.
TEST_F(FirstRun, ThePaintComponentStartsBeforeTheShowroom) {
    freshGarage();
    const auto& objects = world.objects();
    std::size_t paint = objects.size(), showroom = objects.size();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]->name() == "savepaintbutton") paint = i;
        if (objects[i]->name() == "renderplace") showroom = i;
    }
    ASSERT_LT(showroom, objects.size());
    EXPECT_LT(paint, showroom);
}

// What a fresh install holds once the garage has been shown and the first ride has started:
// each value comes from a first-run writer of the list below, or from the ride's start itself.
// Writers not built yet are listed as still to come; when one is built, its key moves up.
TEST_F(FirstRun, AfterTheGarageAndTheFirstRideTheSavedValuesAreTheFirstRunCatalogue) {
    freshGarage();
    world.find("gototestdrive2").component<showoptions2>().showopti();
    world.find("freeridebutton").component<showoptions2>().showopti();
    frames(1);
    ASSERT_EQ(loadedScene(), 1);
    seconds(1.5f);   // the bike controller's start and set-up

    const std::string name = prefs().getString("myname");
    const std::map<std::string, std::string> catalogue = {
        // the paint component's first run
        {"varit", "1"}, {"reaction", "1.000000"}, {"besttime1", "666.000000"}, {"besttime4", "666.000000"},
        {"besttime4manual", "666.000000"}, {"besttime8", "666.000000"}, {"myname", name}, {"enemyname30", name},
        {"helmet", "1"}, {"visor", "1"},
        // the showroom's first visits
        {"newplayerchallenge", "1"}, {"maxlevel", "100"}, {"newplayergarages", "1"}, {"mopo", "12"}, {"Switch", "2"},
        {"unlocked12", "1"}, {"shadow", "1"},
        // the garage graphics toggle
        {"shadow2", "1"},
        // the ride menu's first press
        {"firstpress", "1"},
        // the menu music
        {"musa", "2"},
        // the bike controller: every ride, and the first one
        {"playedthegame", "1"}, {"newplayer", "1"}, {"maxlavalevel", "101"},
        // the level pickers
        {"maxdriftlevel", "1"},
        // the daily bonus: the first start stores the day of the month
        {"lastday", std::to_string(world.system<eng::Services>().application().today().day)},
        // the ride's own start: its map and the bike's ratings
        {"maa", "999"}, {"arvospeed", "185"}, {"arvoacc", "95"}, {"arvowheelie", "80"}, {"arvogrip", "105"},
        {"arvobraking", "65"},
    };
    // Still to come: the endless highway's ghost ("ennatystime" = 98.0). The in-ride graphics
    // levels write "shadow" 0 only when it is absent, which the garage has already made 1.
    for (const char* k : {"ennatystime"}) EXPECT_FALSE(prefs().hasKey(k)) << k << " is built now";

    const std::regex perBike("[0-9]+(chassiscolor|rim1color|rim2color|bodycolor)[123]|[0-9]+(nitroamount|camshaftamount|"
                             "wheelamount|airamount|rim|exhaust|brake|suspension|turbo|nitro|rimpaid|exhaustpaid|"
                             "brakepaid|suspensionpaid|turbopaid|nitropaid)");
    std::set<std::string> seen;
    for (const auto& [key, value] : everything()) {
        if (std::regex_match(key, perBike)) continue;
        seen.insert(key);
        auto it = catalogue.find(key);
        if (it == catalogue.end()) {
            ADD_FAILURE() << "\"" << key << "\" = " << value << " comes from no first-run writer";
            continue;
        }
        EXPECT_EQ(value, it->second) << key;
    }
    for (const auto& [key, value] : catalogue) EXPECT_TRUE(seen.count(key)) << key << " was not written";
}

}  // namespace
