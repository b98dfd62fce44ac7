// Headless runs of the endless road and its demonstration scenes: a crash stores the distance
// ridden as the best and the next ride shows it; the race's clock runs out and the menu comes back;
// a tap on the menu's race label opens the race.
#include "tests/app/kaasu_run.h"

namespace {

using kaasu_test::KaasuRunTest;

class RoadRuns : public KaasuRunTest {
protected:
    nlohmann::json go(const std::string& args, const std::string& script = "") {
        std::string line = "--headless --report --prefs " + prefs() + " " + args;
        if (!script.empty()) line += " --input " + file("in.txt", script);
        const auto r = run(line);
        EXPECT_EQ(r.code, 0) << r.err;
        return r.report();
    }
    static int number(const nlohmann::json& text, const std::string& prefix) {
        const std::string s = text.get<std::string>();
        EXPECT_EQ(s.rfind(prefix, 0), 0u) << s;
        return std::stoi(s.substr(prefix.size()));
    }
};

// A short straight run braked to a stop before the fall, so the bike hardly moves after it (the
// distance counts on after a crash, as long as the bike slides).
TEST_F(RoadRuns, ACrashStoresTheDistanceAndTheNextRideShowsIt) {
    auto j = go("--map 12 --bike 3 --seconds 10", "0 throttle 1\n4 throttle 0\n4 brake 1\n9 send Player kaatuunytt\n");
    const int n = number(j["texts"]["distancetext"], "Distance: ");
    EXPECT_GE(n, 20);
    const double stored = j["prefs"]["endlessrecord2a"].get<double>();
    EXPECT_NEAR(stored, n, 5.0);
    j = go("--map 12 --bike 3 --seconds 2");
    EXPECT_EQ(j["texts"]["distancerecordtext"], "Record: " + std::to_string(static_cast<int>(stored)));
}

// Ridden straight on, the bike leaves the winding road and drops off the edge of the laid tiles:
// the fall ends the ride with the menu, and the bike comes to rest on the ground far below
// instead of falling for ever.
TEST_F(RoadRuns, ABikeThatLeavesTheRoadFallsOntoTheGroundBelowAndTheRideEnds) {
    const auto j = go("--map 12 --bike 10 --seconds 20", "0 throttle 1\n");
    ASSERT_FALSE(j["crashes"].empty());
    EXPECT_GT(j["position"][1].get<double>(), -61.0);
    EXPECT_LT(j["position"][1].get<double>(), -40.0) << "the bike should have left the road";
    EXPECT_EQ(j["texts"]["menurestarttext"], "Restart");
}

TEST_F(RoadRuns, TheRaceFailsAtSixtySecondsAndTheMenuIsBackFiveSecondsLater) {
    EXPECT_EQ(go("--scene demo_countDown --seconds 64.5")["scene_name"], "demo_countDown");
    EXPECT_EQ(go("--scene demo_countDown --seconds 66")["scene_name"], "demo_Select");
}

TEST_F(RoadRuns, ATapOnTheRaceLabelOpensTheRace) {
    EXPECT_EQ(go("--scene demo_Select --seconds 4", "1 tap 853 360\n")["scene_name"], "demo_countDown");
    EXPECT_EQ(go("--scene demo_Select --seconds 4", "1 tap 640 650\n")["scene_name"], "demo_Select");
}

}  // namespace
