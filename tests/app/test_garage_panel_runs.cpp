// Headless runs through two garage panels pressed as a player would: the rider's helmet chosen
// and saved for free, and the achievements window with one claim that pays and one that cannot.
#include "tests/app/kaasu_run.h"

namespace {

using kaasu_test::KaasuRunTest;

class GaragePanelRuns : public KaasuRunTest {
protected:
    nlohmann::json garageRun(const std::string& args, const std::string& script) {
        // Each call starts from an empty save, so two runs in one test cannot affect each other
        // and the values under test come from args and the script.
        std::filesystem::remove(prefs());
        const auto r = run("--headless --scene 0 --report --prefs " + prefs() + " --input " + file("in.txt", script) + " " + args);
        EXPECT_EQ(r.code, 0) << r.err;
        return r.report();
    }
};

TEST_F(GaragePanelRuns, TheRiderPanelSavesTheChosenHelmetForFree) {
    // The type, colour and visor are three different numbers, 3, 4 and 2, so a value saved under
    // the wrong key would show up below.
    const auto j = garageRun("--seconds 3 --set newplayergarages=1 --set coins=777",
                             "0.5 press openridermenu\n1 press helmettype3\n1.3 press helmetcolor4\n1.6 press visor2\n"
                             "2 press savehelmetbutton\n");
    EXPECT_EQ(j["prefs"]["helmettype"], 3);
    EXPECT_EQ(j["prefs"]["helmet"], 4);
    EXPECT_EQ(j["prefs"]["visor"], 2);
    // The chosen colour and visor are marked as paid although the 777 coins stay untouched.
    EXPECT_EQ(j["prefs"]["helmetpaid4"], 1);
    EXPECT_EQ(j["prefs"]["visorpaid2"], 1);
    EXPECT_EQ(j["prefs"]["coins"], 777);
}

TEST_F(GaragePanelRuns, AReachedAchievementPaysItsClaimAndAnUnreachedOneCannotBeClaimed) {
    const std::string records = "--seconds 4 --set myrecord=1000.0 --set donutsrecord=7";
    const auto j = garageRun(records, "1 press achievementsbutton\n2 press achiclaim1\n3 press achiclaim2\n");
    // The same records without a claim give the baseline: whatever coins such a start brings are
    // in both runs, so the difference is the 50000 of claim 1. The fallback of 0 covers a save
    // with no coins key.
    const auto plain = garageRun(records, "1 press recordsbutton\n");
    EXPECT_EQ(j["prefs"]["achidone1"], 1);
    EXPECT_FALSE(j["prefs"].contains("achidone2"));
    EXPECT_EQ(j["prefs"]["coins"].get<int>(), plain["prefs"].value("coins", 0) + 50000);
    // Seven donuts of the 20 needed, which is why the press on achiclaim2 left no achidone2
    // behind.
    EXPECT_EQ(j["texts"]["achitext22"], "7/20");
    EXPECT_EQ(j["texts"]["achitext1"], "");
}

}  // namespace
