// The input script's scene lines on a small scene of the tests' own, and on the game's scenes:
// presses and taps go through the UI's routing, keys through the binding table, slides and sends
// reach their objects, warps put the bike at rest; a line that cannot be played ends the run
// with exit 2 and the file and line.
#include "tests/app/kaasu_run.h"

namespace {

using kaasu_test::KaasuRunTest;

// Each mute button flips "ismuted" and its own label (child 0) between "Mute: Off" and "Mute: On".
std::string muteButton(const std::string& name, int x, int y, const std::string& label, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [
        {"type": "UiRect", "fields": {"size": [200, 100]}},
        {"type": "UiImage"},
        {"type": "UiButton", "fields": {"onClick": [{"operation": "changevoice"}])" + extra + R"(}},
        {"type": "mutesound"}],
      "children": [{"name": ")" + label + R"(", "components": [
        {"type": "UiRect", "fields": {"size": [200, 100]}},
        {"type": "UiText", "fields": {"text": "Mute: Off"}}]}]})";
}

// A 1280 x 720 canvas: "mute" at the centre, "covered" under a picture, "parked" off the canvas,
// "frozen" not interactable, two "twin"s, "keyed" pressed by the reset key (R), and a slider
// "volume" whose change presses "mute" again.
std::string fixtureScene() {
    return R"({"name": "hooks", "objects": [
  {"name": "Main Camera", "tag": "MainCamera"},
  {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [1280, 720]}}],
   "children": [)" +
           muteButton("mute", 0, 0, "mutetext") + ",\n" + muteButton("covered", -400, 200, "coveredtext") + ",\n" +
           R"({"name": "cover", "position": [-400, 200, 0], "components": [{"type": "UiRect", "fields": {"size": [300, 150]}}, {"type": "UiImage"}]},)" +
           "\n" + muteButton("parked", 9990, 0, "parkedtext") + ",\n" +
           muteButton("frozen", 400, 200, "frozentext", R"(, "interactable": false)") + ",\n" +
           muteButton("twin", -400, -200, "twintext") + ",\n" + muteButton("twin", 400, -200, "twintext") + ",\n" +
           muteButton("keyed", 0, 250, "keyedtext", R"(, "bindingName": "resetbike")") + ",\n" +
           R"({"name": "volume", "position": [0, -300, 0], "components": [
        {"type": "UiRect", "fields": {"size": [400, 40]}},
        {"type": "UiSlider", "fields": {"onValueChanged": [{"target": "Canvas/mute", "operation": "changevoice"}]}}]}
  ]}]})";
}

class ScriptLines : public KaasuRunTest {
protected:
    void SetUp() override {
        KaasuRunTest::SetUp();
        std::filesystem::create_directories(dir / "content" / "scenes");
        std::ofstream(dir / "content" / "scenes" / "scene0.json") << fixtureScene();
    }
    kaasu_test::KaasuRun script(const std::string& lines, double seconds = 1.0) {
        const std::string input = file("in.txt", lines);
        return run("--headless --scene 0 --seconds " + std::to_string(seconds) + " --report --prefs " + prefs() +
                       " --input " + input,
                   "KAASU_CONTENT=" + (dir / "content").string());
    }
};

TEST_F(ScriptLines, PressesAndTapsTouchWhatIsOnTop) {
    const auto r = script(
        "0.1 press mute\n"
        "0.2 press covered\n"     // the picture over it takes the touch
        "0.3 press frozen\n"      // not interactable: nothing happens, no error
        "0.4 press twin\n"        // the oldest of the two
        "0.5 tap 1040 160\n");    // "frozen" again, by its top-left pixel: still nothing
    ASSERT_EQ(r.code, 0) << r.err;
    const auto t = r.report()["texts"];
    EXPECT_EQ(t["mutetext"], "Mute: On");
    EXPECT_EQ(t["coveredtext"], "Mute: Off");
    EXPECT_EQ(t["frozentext"], "Mute: Off");
    EXPECT_EQ(t["twintext"], (nlohmann::json{"Mute: On", "Mute: Off"}));
    EXPECT_FALSE(t.contains("parkedtext")) << "parked off the canvas";
}

TEST_F(ScriptLines, TapUsesTopLeftPixelsAndPressesLiftBeforeTheNextLine) {
    // "mute" sits at the centre; "twin" number two at (400, -200) from it: pixel (1040, 560) from
    // the top left. Two presses of one button 0.05 s apart both count.
    const auto r = script("0.1 tap 640 360\n0.2 tap 1040 560\n0.3 press mute\n0.35 press mute\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto t = r.report()["texts"];
    EXPECT_EQ(t["mutetext"], "Mute: On");   // three presses
    EXPECT_EQ(t["twintext"], (nlohmann::json{"Mute: Off", "Mute: On"}));
}

TEST_F(ScriptLines, KeysSlidesAndSendsReachTheirObjects) {
    const auto r = script(
        "0.1 key R\n"                        // the binding table's reset key presses "keyed"
        "0.2 slide volume 0.5\n"             // its change event flips "mute"
        "0.3 slide volume 0.5\n"             // no change, no event
        "0.4 send twin changevoice\n"        // the oldest "twin"
        "0.5 send \"covered\" changevoice\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = r.report();
    EXPECT_EQ(j["texts"]["keyedtext"], "Mute: On");
    EXPECT_EQ(j["texts"]["mutetext"], "Mute: On");
    EXPECT_EQ(j["texts"]["twintext"], (nlohmann::json{"Mute: On", "Mute: Off"}));
    EXPECT_EQ(j["texts"]["coveredtext"], "Mute: On");
    EXPECT_EQ(j["prefs"]["ismuted"], 1);
}

TEST_F(ScriptLines, LinesThatCannotBePlayedEndTheRunNamingFileAndLine) {
    struct Case {
        const char* lines;
        const char* error;
    };
    const Case cases[] = {
        {"0.1 press nosuchbutton\n", "line 1: no active button or toggle \"nosuchbutton\""},
        {"0.1 press mute\n0.2 press parked\n", "line 2: the button or toggle \"parked\" is not on screen"},
        {"0.1 press mutetext\n", "line 1: no active button or toggle \"mutetext\""},
        {"0.1 slide mute 1\n", "line 1: no active slider \"mute\""},
        {"0.1 send nobody changevoice\n", "line 1: no active object \"nobody\""},
        {"0.1 send mute fly\n", "line 1: \"mute\" has no receiver for \"fly\""},
        {"0.1 warp mute\n", "line 1: no bike \"mopo\" to warp"},
    };
    for (const Case& c : cases) {
        const auto r = script(c.lines);
        EXPECT_EQ(r.code, 2) << c.lines;
        EXPECT_EQ(r.out, "") << "no report";
        EXPECT_NE(r.err.find("in.txt: " + std::string(c.error)), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(ScriptLines, BadLinesStopBeforeSavedProgressOpens) {
    const auto r = script("0.1 key Hyper\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("in.txt: line 1: unknown key \"Hyper\""), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(prefs()));
}

// ---- the game's own scenes ---------------------------------------------------------------------

class GameScript : public KaasuRunTest {
protected:
    kaasu_test::KaasuRun ride(const std::string& args, const std::string& lines) {
        return run("--headless --report --prefs " + prefs() + " --input " + file("in.txt", lines) + " " + args);
    }
};

TEST_F(GameScript, GarageRideButtonStartsARideThatTheScriptDrives) {
    const auto r = ride("--scene 0 --seconds 6 --set coins=777", "1 press gototestdrive2\n1.5 press freeridebutton\n3 throttle 1\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = r.report();
    EXPECT_EQ(j["scene"], 1);
    EXPECT_GT(j["top_speed"].get<double>(), 5.0);
    EXPECT_GT(j["distance_m"].get<double>(), 1.0);
    EXPECT_GE(j["prefs"]["coins"].get<int>(), 777);
}

TEST_F(GameScript, WarpPutsTheBikeAtRestOnThePlace) {
    // The brake is let go at the warp: held at a standstill it would back the bike away.
    const auto r = ride("--scene testmap --bike 3 --seconds 6",
                        "0 throttle 1\n3 throttle 0\n3 brake 1\n5 brake 0\n5 warp spawnplace\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = r.report();
    const auto& p = j["position"];
    EXPECT_LT(std::hypot(p[0].get<double>(), p[1].get<double>() - 0.1, p[2].get<double>()), 0.5) << p;
    EXPECT_EQ(j["gear"], 1);
    const auto bad = ride("--scene testmap --bike 3 --seconds 2", "1 send mopo nosuchoperation\n");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("\"mopo\" has no receiver for \"nosuchoperation\""), std::string::npos) << bad.err;
}

TEST_F(GameScript, EachFallOfASeatedRiderIsACrash) {
    const auto r = ride("--map 50 --bike 3 --seconds 10 --set newplayer=1 --count mopo",
                        "2 send Player kaatuunytt\n2.5 send Player kaatuunytt\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = r.report();
    EXPECT_EQ(j["crashes"], nlohmann::json::array({2.0})) << "the second call finds the rider down";
    EXPECT_EQ(j["counts"]["mopo"], 1);
    EXPECT_FALSE(j["crashed"].get<bool>()) << "seated again after the rest time";
}

}  // namespace
