// Headless drag races on the gas station road: a quarter mile from the lights pays and keeps
// the record; a bike put over the line before "Go!" earns nothing.
#include "tests/app/kaasu_run.h"

namespace {

using kaasu_test::KaasuRunTest;

class DragRuns : public KaasuRunTest {
protected:
    nlohmann::json race(const std::string& script) {
        const auto r = run("--headless --map 9 --bike 14 --seconds 40 --set reaction=1.0 --report --prefs " + prefs() +
                           " --input " + file("drag.txt", script));
        EXPECT_EQ(r.code, 0) << r.err;
        return r.report();
    }
};

TEST_F(DragRuns, AQuarterMileFromTheLightsPaysAndSetsTheRecord) {
    const auto j = race("7 throttle 1\n");
    const std::string result = j["texts"].value("menuinfoa", "");
    EXPECT_EQ(result.rfind("New record!\n5000 coins\n\n Reaction: 0.", 0), 0u) << result;
    const float reaction = j["prefs"]["reaction"];
    EXPECT_GT(reaction, 0.5f);
    EXPECT_LT(reaction, 1.0f);
    const float best = j["prefs"]["besttime1"];
    EXPECT_GT(best, 3.0f);
    EXPECT_LT(best, 33.0f);
    EXPECT_GE(j["prefs"]["coins"].get<int>(), 5000);
}

TEST_F(DragRuns, ABikePutOverTheLineBeforeGoEarnsNothing) {
    const auto j = race("3 warp dragfinish\n");
    EXPECT_LT(j["prefs"].value("coins", 0), 5000);
    EXPECT_GE(j["prefs"].value("besttime1", 666.0f), 1.0f);
}

}  // namespace
