// The town's signals in a headless ride: at 2.5 s every cycling pair shows red one way and
// green the other; at 10.5 s they have changed over.
#include "tests/app/kaasu_run.h"

namespace {

using kaasu_test::KaasuRunTest;

class TrafficLightRuns : public KaasuRunTest {};

TEST_F(TrafficLightRuns, CyclingPairsShowRedAndGreenAndChangeOver) {
    const struct { const char* seconds; int mode; bool firstRed; } cases[] = {{"2.5", 0, true}, {"10.5", 4, false}};
    for (const auto& c : cases) {
        std::filesystem::remove(prefs());
        const auto r = run(std::string("--headless --map 1 --bike 3 --seconds ") + c.seconds + " --report --prefs " + prefs());
        ASSERT_EQ(r.code, 0) << r.err;
        const auto lights = r.report()["world"]["traffic_lights"];
        int cycling = 0;
        for (const auto& l : lights) {
            if (l["mode"] == 8 || l["mode"] == 9 || l["mode"] == 10) continue;   // out of order or off
            ++cycling;
            EXPECT_EQ(l["mode"], c.mode) << l["name"];
            const bool red = (l["direction"] == 1) == c.firstRed;
            EXPECT_EQ(l["lamps"], nlohmann::json::array({red, false, !red})) << l["name"] << " at " << c.seconds;
        }
        EXPECT_GE(cycling, 30) << c.seconds;
    }
}

}  // namespace
