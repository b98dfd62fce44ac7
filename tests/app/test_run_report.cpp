// The run report's fields about the whole run and the options that set a run up: --set writes
// saved progress before the first scene, --count counts objects by name at the end.
#include <algorithm>

#include "tests/app/kaasu_run.h"

namespace {

using kaasu_test::KaasuRunTest;

class RunReport : public KaasuRunTest {};

TEST_F(RunReport, GarageRunShowsSceneTypedPrefsTextsAndCounts) {
    const auto r = run("--headless --scene 0 --seconds 1.5 --report --prefs " + prefs() +
                       " --set coins=1777 --set tune=2.0 --set varit=1 --set myname=Ville --count gototestdrive2 --count mopo");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = r.report();
    EXPECT_EQ(j["scene"], 0);
    EXPECT_EQ(j["scene_name"], "garage");
    EXPECT_EQ(j["prefs"]["coins"], 1777);
    EXPECT_TRUE(j["prefs"]["tune"].is_number_float());
    EXPECT_EQ(j["prefs"]["tune"], 2.0);
    EXPECT_EQ(j["prefs"]["myname"], "Ville");
    EXPECT_EQ(j["counts"], (nlohmann::json{{"gototestdrive2", 1}, {"mopo", 0}}));
    EXPECT_EQ(j["crashes"], nlohmann::json::array());
    // Texts that share a name are listed oldest first; the hidden loading screen's are not there.
    EXPECT_EQ(j["texts"]["nametext"], "Ville");
    EXPECT_EQ(j["texts"]["coins"], "1 777");
    ASSERT_TRUE(j["texts"]["label"].is_array());
    EXPECT_NE(std::find(j["texts"]["label"].begin(), j["texts"]["label"].end(), "RIDE"), j["texts"]["label"].end());
    EXPECT_FALSE(j["texts"].contains("loadingtitle"));
}

TEST_F(RunReport, SetValuesAreSavedBeforeTheRideHandOver) {
    // The hand-over writes "mopo" and "maa" after the sets, so the command line's bike wins.
    const auto r = run("--headless --map 50 --bike 3 --seconds 0.2 --report --prefs " + prefs() +
                       " --set mopo=7 --set newplayer=1");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = r.report();
    EXPECT_EQ(j["prefs"]["mopo"], 3);
    EXPECT_EQ(j["prefs"]["newplayer"], 1);
    EXPECT_FALSE(j.contains("counts"));
}

TEST_F(RunReport, BadSetStopsBeforeSavedProgressOpens) {
    const auto r = run("--headless --scene 0 --seconds 1 --prefs " + prefs() + " --set coins");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--set needs KEY=VALUE"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(prefs()));
}

// The draw-call figure counts only drawn frames: none without a display, the picture's frame when
// one is taken.
TEST_F(RunReport, DrawCallsAreCountedOverTheDrawnFramesOnly) {
    const auto headless = run("--headless --map 1 --bike 0 --seconds 1 --report --prefs " + prefs());
    ASSERT_EQ(headless.code, 0) << headless.err;
    EXPECT_EQ(headless.report()["draw_calls"], 0.0);
    const auto picture = run("--headless --map 1 --bike 0 --seconds 1 --report --prefs " + prefs() + " --screenshot " +
                             (dir / "frame.png").string());
    ASSERT_EQ(picture.code, 0) << picture.err;
    EXPECT_GT(picture.report()["draw_calls"].get<double>(), 10.0);
}

}  // namespace
