// Headless runs of the garage's map tiles and levels window, a level finish and a timed level.
#include "tests/app/kaasu_run.h"

namespace {

using kaasu_test::KaasuRunTest;

class LevelRuns : public KaasuRunTest {
protected:
    nlohmann::json garageRun(const std::string& script, const std::string& sets) {
        const auto r = run("--headless --scene 0 --seconds 4 --report --prefs " + prefs() + " --input " +
                           file("in.txt", script) + " --set newplayerchallenge=1 " + sets);
        EXPECT_EQ(r.code, 0) << r.err;
        return r.report();
    }
};

TEST_F(LevelRuns, ALockedTileSellsARideOnlyForItsPrice) {
    auto j = garageRun("0.5 press gototestdrive2\n1 press maptile5\n", "--set coins=25000");
    EXPECT_EQ(j["scene"], 1);
    EXPECT_EQ(j["map"], 5);
    EXPECT_EQ(j["prefs"]["coins"], 15000);
    EXPECT_EQ(j["prefs"]["unlockedmaa5"], 1);
    std::filesystem::remove(prefs());
    j = garageRun("0.5 press gototestdrive2\n1 press maptile5\n", "--set coins=9999");
    EXPECT_EQ(j["scene"], 0);
    EXPECT_EQ(j["prefs"]["coins"], 9999);
}

TEST_F(LevelRuns, TheLevelsWindowRidesOpenLevelsOnly) {
    auto j = garageRun("0.5 press gototestdrive2\n1 press maptile112\n1.5 press level5\n", "--set maxlevel=104");
    EXPECT_EQ(j["scene"], 1);
    EXPECT_EQ(j["prefs"]["maa"], 104);
    std::filesystem::remove(prefs());
    j = garageRun("0.5 press gototestdrive2\n1 press maptile112\n1.5 press level6\n", "--set maxlevel=104");
    EXPECT_EQ(j["scene"], 0);
    EXPECT_FALSE(j["prefs"].contains("maa"));
}

// The levels window opens over the ride menu beside it: the menu's buttons under it take no touch
// and the window's own close button, at the top right where the menu stands, can be reached.
TEST_F(LevelRuns, TheLevelsWindowCoversTheRideMenuUntilItsCloseButtonShutsIt) {
    const std::string open = "0.5 press gototestdrive2\n1 press maptile112\n1.5 press freeridebutton\n2 press levelsclose\n";
    const auto covered = garageRun(open, "--set maxlevel=110");
    EXPECT_EQ(covered["scene"], 0);
    EXPECT_FALSE(covered["texts"].contains("levelstitle"));
    std::filesystem::remove(prefs());
    EXPECT_EQ(garageRun(open + "2.5 press freeridebutton\n", "--set maxlevel=110")["scene"], 1);
}

TEST_F(LevelRuns, AFinishShowsTheMenuWithLevelComplete) {
    const auto r = run("--headless --map 100 --bike 3 --seconds 3 --report --set newplayer=1 --prefs " + prefs() +
                       " --input " + file("in.txt", "2 send maali maaliintulee\n"));
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = r.report();
    EXPECT_EQ(j["menu"]["shown"], true);
    EXPECT_EQ(j["menu"]["message"], "Level complete!");
    EXPECT_TRUE(j["menu"]["button"].is_string());
    EXPECT_EQ(j["crashed"], false);
}

// Level 416 gives 16 s: the one fall of the ride comes at the sixteenth tick.
TEST_F(LevelRuns, ATimedLevelEndsInAFallWhenItsTimeRunsOut) {
    const auto r = run("--headless --map 416 --bike 3 --seconds 16.6 --report --set newplayer=1 --prefs " + prefs());
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = r.report();
    EXPECT_EQ(j["crashed"], true);
    ASSERT_EQ(j["crashes"].size(), 1u) << j["crashes"].dump();
    EXPECT_GT(j["crashes"][0].get<double>(), 15.5);
    EXPECT_LT(j["crashes"][0].get<double>(), 16.1);
    EXPECT_EQ(j["menu"]["shown"], true);
    EXPECT_EQ(j["menu"]["message"], "");
    EXPECT_EQ(j["texts"]["timeattacktext"], "0 S.");
}

}  // namespace
