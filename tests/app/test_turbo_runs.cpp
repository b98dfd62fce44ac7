// The turbo whistle as a headless run reports it: fitted by a message, full boost with the
// throttle held, a blow-off and the gauge back at rest after the release.
#include "tests/app/kaasu_run.h"

namespace {

using kaasu_test::KaasuRunTest;

class TurboRuns : public KaasuRunTest {};

TEST_F(TurboRuns, BoostBuildsWithTheThrottleAndBlowsOffOnTheRelease) {
    struct Case {
        const char* seconds;
        const char* script;
        int boost;
        double pitch;
        double volume;
        double needle;
        int blowoffs;
    };
    const Case cases[] = {
        {"5", "0 throttle 1\n0.5 send sound4 toimiinyt\n", 100, 1.0, 0.8, -216.0, 0},
        {"6", "0 throttle 1\n0.5 send sound4 toimiinyt\n5 throttle 0\n", 0, 0.5, 0.2, 30.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const std::string script = file("turbo.txt", c.script);
        const auto r = run(std::string("--headless --map 50 --bike 0 --seconds ") + c.seconds +
                           " --set 0parts7=2 --set newplayer=1 --report --prefs " + prefs() + " --input " + script);
        ASSERT_EQ(r.code, 0) << r.err;
        const auto t = r.report()["turbo"];
        EXPECT_EQ(t["fitted"], 1);
        EXPECT_EQ(t["ready"], 1);
        EXPECT_EQ(t["boost"], c.boost);
        EXPECT_NEAR(t["pitch"].get<double>(), c.pitch, 1e-6);
        EXPECT_NEAR(t["volume"].get<double>(), c.volume, 1e-6);
        EXPECT_EQ(t["needle"], c.needle);
        EXPECT_EQ(t["blowoffs"], c.blowoffs);
    }
}

}  // namespace
