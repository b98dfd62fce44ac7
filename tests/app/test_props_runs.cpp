// Headless rides past the new city's scenery props: the random groups by graphics level, and a
// market stall that collapses when the bike rides up to it.
#include "tests/app/kaasu_run.h"

#include <string>

namespace {

using kaasu_test::KaasuRunTest;

class PropsRuns : public KaasuRunTest {};

TEST_F(PropsRuns, TheCitysRandomGroupsFollowTheGraphicsLevel) {
    struct Case {
        int level;
        int perGroup;   // children shown of each car and prop group
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 0}}) {
        SCOPED_TRACE(c.level);
        std::filesystem::remove(prefs());
        const auto r = run("--headless --map 1 --bike 3 --seconds 2 --set newplayer=1 --report --set shadow=" +
                           std::to_string(c.level) + " --prefs " + prefs());
        ASSERT_EQ(r.code, 0) << r.err;
        const auto shown = r.report()["world"]["props"]["random_shown"];
        for (const char* group : {"randomautot", "randomjutut"}) {
            const int groups = shown[group][1];
            EXPECT_GT(groups, 0) << group;
            EXPECT_EQ(shown[group][0], c.perGroup * groups) << group;
        }
        EXPECT_EQ(shown["randommotor"][0], shown["randommotor"][1]) << "one motorbike each at every level";
    }
}

TEST_F(PropsRuns, RidingUpToAStallCollapsesIt) {
    const std::string script = file("stall.txt", "1.1 warp \"marketstall 1\" 11\n1.3 throttle 0.6\n");
    const auto r = run("--headless --map 1 --bike 3 --seconds 4 --set newplayer=1 --report --prefs " + prefs() +
                       " --input " + script + " --count \"marketstall 1\" --count \"marketstall 2\"");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto report = r.report();
    EXPECT_EQ(report["world"]["props"]["stands_collapsed"], 1);
    EXPECT_EQ(report["world"]["props"]["pieces_alive"], 4);
    EXPECT_EQ(report["counts"]["marketstall 1"], 0);
    EXPECT_EQ(report["counts"]["marketstall 2"], 1) << "the other stall's trigger was not ridden through";
}

}  // namespace
