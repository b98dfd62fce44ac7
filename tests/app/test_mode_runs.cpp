// Headless rides of the timed modes: the wheelie run's first leg and its time-out on the stunt
// park, and the chase on the dirt ground ended by a catch.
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

}  // namespace
