// The test map's developer canvas in headless runs: the frame-time label in the report, and the
// delete-all that waits for its confirm.
#include "tests/app/kaasu_run.h"

#include <string>

namespace {

using kaasu_test::KaasuRunTest;

class DeveloperRuns : public KaasuRunTest {};

TEST_F(DeveloperRuns, FrameTimeLabelOfAScreenshotRun) {
    const auto r = run("--headless --bike 0 --seconds 3 --screenshot " + (dir / "fps.png").string() +
                       " --report --prefs " + prefs());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.report()["gui"], nlohmann::json::array({"16.7 ms (60 fps)"}));
}

TEST_F(DeveloperRuns, SavesAreDeletedOnlyAfterTheConfirm) {
    struct Case {
        const char* script;
        bool kept;
        bool stillAsking;   // the confirm is open only while it waits for an answer
    };
    const Case cases[] = {
        {"1 press deletesaves\n", true, true},
        {"1 press deletesaves\n1.5 press deleteno\n", true, false},
        {"1 press deletesaves\n1.5 press deleteyes\n", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::filesystem::remove(prefs());
        const auto r = run("--headless --bike 0 --seconds 2 --set coins=500 --input " + file("d.txt", c.script) +
                           " --report --prefs " + prefs());
        ASSERT_EQ(r.code, 0) << r.err;
        const auto report = r.report();
        if (c.kept)
            EXPECT_EQ(report["prefs"]["coins"], 500);
        else
            EXPECT_FALSE(report["prefs"].contains("coins"));
        EXPECT_EQ(report["texts"].contains("deletequestion"), c.stillAsking);
    }
}

}  // namespace
