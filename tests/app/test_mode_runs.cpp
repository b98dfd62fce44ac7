// Headless rides of the timed modes and the map objectives: the wheelie run's first leg and its
// time-out on the stunt park, the chase on the dirt ground ended by a catch, and the town's goal,
// a hidden helmet and a crate on map 1, with the helmet still gone on the next ride.
#include "tests/app/kaasu_run.h"

namespace {

using kaasu_test::KaasuRunTest;

class ModeRuns : public KaasuRunTest {
protected:
    nlohmann::json ride(const std::string& args, const std::string& script) {
        const auto r = run("--headless --bike 3 --report --prefs " + prefs() + " --input " + file("in.txt", script) + " " + args);
        EXPECT_EQ(r.code, 0) << r.err;
        return r.report();
    }
};

TEST_F(ModeRuns, ReachingTheBeaconStartsTheWheelieRunAndItsTimeOutShowsTheStartAgain) {
    const std::string script = "2 warp wheeliemarker\n3 warp spawnplace\n";
    auto j = ride("--map 0 --seconds 4", script);
    EXPECT_EQ(j["texts"]["timeattacktext"], "Wheelie to the next point.");
    std::filesystem::remove(prefs());
    j = ride("--map 0 --seconds 62.5", script);
    EXPECT_EQ(j["texts"]["timeattacktext"], "Wheelie starting point");
}

TEST_F(ModeRuns, TheFirstCatchEndsTheChaseAndKeepsItsTime) {
    const auto j = ride("--map 3 --seconds 10 --count tyhmaauto", "5 send survival kuolee\n8 send survival kuolee\n");
    const double best = j["prefs"]["survival"].get<double>();
    EXPECT_GT(best, 0.5);
    EXPECT_LT(best, 5.1);
    EXPECT_EQ(j["texts"]["timetogold"], std::to_string(static_cast<int>(best + 0.5)) + " S.");
    EXPECT_GE(j["counts"]["tyhmaauto"].get<int>(), 1);
}

TEST_F(ModeRuns, TheTownsGoalAHelmetAndACratePayAndTheHelmetStaysFound) {
    auto j = ride("--map 1 --seconds 6 --count crate1 --count 'brokenwood(Clone)'",
                  "2 warp maali\n3 warp hiddenitem1\n4 warp crate1\n");
    EXPECT_EQ(j["prefs"]["citymaali"], 1);
    EXPECT_EQ(j["prefs"]["hiddenfound1"], 1);
    EXPECT_EQ(j["prefs"]["howmanyhiddenfound"], 1);
    EXPECT_EQ(j["prefs"]["coins"], 5100);
    EXPECT_EQ(j["counts"]["crate1"], 0);
    EXPECT_GE(j["counts"]["brokenwood(Clone)"].get<int>(), 1);
    j = ride("--map 1 --seconds 6 --count hiddenitem1", "2 warp hiddenitem2\n");
    EXPECT_EQ(j["counts"]["hiddenitem1"], 0);
    EXPECT_EQ(j["prefs"]["howmanyhiddenfound"], 2);
}

}  // namespace
