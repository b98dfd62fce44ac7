// Trick combos pressed on the riding scene's buttons in a held wheelie, and the master volume
// the trick information panel leaves behind, as a headless run reports them.
#include "tests/app/kaasu_run.h"

namespace {

using kaasu_test::KaasuRunTest;

class TrickRuns : public KaasuRunTest {};

TEST_F(TrickRuns, TwoCombosInOneWheeliePayThirtyThenSixty) {
    // Lean-back is held from 2 s to 10 s, so both combos, the same three tricks after "stunt" at 4
    // s and at 6 s, fall within one wheelie.
    const std::string script = file("combo.txt",
                                    "0 throttle 1\n2 leanback 1\n"
                                    "4 press stunt\n4.05 press trick4\n4.1 press trick0\n4.15 press trick5\n"
                                    "6 press stunt\n6.05 press trick4\n6.1 press trick0\n6.15 press trick5\n"
                                    "10 leanback 0\n");
    const auto r = run("--headless --map 50 --bike 11 --seconds 11 --set newplayer=1 --report --prefs " + prefs() +
                       " --input " + script);
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = r.report();
    // Must stop the test here when payments are short: indexing a const JSON array past its end is
    // undefined.
    ASSERT_GE(j["payments"].size(), 2u) << j["payments"].dump();
    EXPECT_EQ(j["payments"][0]["coins"], 30);
    EXPECT_EQ(j["payments"][0]["text"], "30+ Stunt bonus!");
    EXPECT_EQ(j["payments"][1]["coins"], 60);
    EXPECT_EQ(j["payments"][1]["text"], "60+ Stunt bonus!");
    // The run lasts one second past the release at 10 s, so a fall on coming down would be listed
    // too.
    EXPECT_EQ(j["crashes"], nlohmann::json::array());
}

TEST_F(TrickRuns, ClosingTheInfoPanelKeepsTheMute) {
    const std::string script = file("info.txt", "4 press stuntinfo\n4.5 press close\n");
    // The unmuted round shows that closing the panel does not simply leave the sound off.
    for (const auto& [muted, volume] : {std::pair{1, 0.0}, std::pair{0, 1.0}}) {
        SCOPED_TRACE(muted);
        // Both rounds use one save file, so each sets "ismuted" afresh.
        const auto r = run("--headless --map 1 --bike 0 --seconds 5 --set newplayer=1 --set ismuted=" +
                           std::to_string(muted) + " --report --prefs " + prefs() + " --input " + script);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.report()["master_volume"], volume);
    }
}

}  // namespace
