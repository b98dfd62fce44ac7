// Headless rides into the bike's contact rules: a challenge level's red zone entered without a
// wheelie, and a challenge finish that opens the next level (or, on the last, only restarts).
#include "tests/app/kaasu_run.h"

namespace {

using kaasu_test::KaasuRunTest;

class ContactRuns : public KaasuRunTest {};

// Level 1 starts with a red wheelie zone 40 m from the spawn: rolling flat into it ends the ride.
TEST_F(ContactRuns, RollingFlatIntoTheRedZoneEndsTheRide) {
    const auto r = run("--headless --map 100 --bike 3 --seconds 7 --report --set newplayer=1 --prefs " + prefs() +
                       " --input " + file("in.txt", "0 throttle 1\n3.2 throttle 0\n3.2 brake 1\n"));
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = r.report();
    EXPECT_EQ(j["crashed"], true);
    EXPECT_EQ(j["map"], 100);
    EXPECT_EQ(j["menu"]["shown"], true);
    EXPECT_EQ(j["menu"]["message"], "Wheelie Over red area");
    EXPECT_GT(j["position"][2].get<double>(), 40.0);   // it stopped inside the zone
    EXPECT_LT(j["position"][2].get<double>(), 70.0);
}

TEST_F(ContactRuns, TheFinishOfLevel173OpensTheLastLevelAndTheLastOnlyRestarts) {
    struct Case {
        int map;
        int maaAfter;
        int maxlevelAfter;
        const char* button;
    };
    for (const Case& c : {Case{173, 174, 174, "Next level"}, Case{174, 174, 173, "Restart"}}) {
        SCOPED_TRACE("map " + std::to_string(c.map));
        std::filesystem::remove(prefs());
        const auto r = run("--headless --map " + std::to_string(c.map) +
                           " --bike 3 --seconds 3 --report --set newplayer=1 --set maxlevel=173 --prefs " + prefs() +
                           " --input " + file("in.txt", "1.5 warp maali\n"));
        ASSERT_EQ(r.code, 0) << r.err;
        const auto j = r.report();
        EXPECT_EQ(j["prefs"]["maa"], c.maaAfter);
        EXPECT_EQ(j["prefs"]["maxlevel"], c.maxlevelAfter);
        EXPECT_EQ(j["menu"]["message"], "Level complete!");
        EXPECT_EQ(j["menu"]["button"], c.button);
        EXPECT_EQ(j["crashed"], false);
    }
}

}  // namespace
