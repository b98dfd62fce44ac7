// The graphics levels as a headless ride reports them: Ultra and Low as saved, and a press of
// the menu's graphics button during a pause that the restart carries into the ride.
#include "tests/app/kaasu_run.h"

#include <string>

namespace {

using kaasu_test::KaasuRunTest;

class GraphicsRuns : public KaasuRunTest {};

TEST_F(GraphicsRuns, TheSavedLevelSetsViewDistanceShadowsAndLights) {
    struct Case {
        int level;
        double farClip;
        const char* shadows;
        double sun;
        bool lights;
        const char* resolution;
    };
    const Case cases[] = {
        {3, 1400.0, "soft", 1.0, true, "high"},
        {2, 80.0, "none", 2.0, false, "high"},   // Low keeps the scene's resolution
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const auto r = run("--headless --map 5 --bike 3 --seconds 3 --set newplayer=1 --set shadow=" +
                           std::to_string(c.level) + " --report --prefs " + prefs());
        ASSERT_EQ(r.code, 0) << r.err;
        const auto g = r.report()["graphics"];
        EXPECT_EQ(g["far_clip"], c.farClip);
        EXPECT_EQ(g["shadows"], c.shadows);
        EXPECT_EQ(g["sun_intensity"], c.sun);
        EXPECT_EQ(g["sun_extra"], c.lights);
        EXPECT_EQ(g["spawn_light"], c.lights);
        EXPECT_EQ(g["brake_light"], c.lights);
        EXPECT_EQ(g["bike_shadow"], c.level);
        EXPECT_EQ(g["shadow_resolution"], c.resolution);
    }
}

TEST_F(GraphicsRuns, APressDuringThePauseLastsThroughTheRestart) {
    const std::string script = file("graphics.txt", "1.5 key Escape\n1.7 press graphicsbutton\n1.9 press restartbutton\n");
    const auto r = run("--headless --map 5 --bike 3 --seconds 4 --set newplayer=1 --set shadow=0 --report --prefs " +
                       prefs() + " --input " + script);
    ASSERT_EQ(r.code, 0) << r.err;
    const auto report = r.report();
    EXPECT_EQ(report["prefs"]["shadow"], 1);
    EXPECT_EQ(report["graphics"]["far_clip"], 500.0);
    EXPECT_EQ(report["graphics"]["text"], "Graphics:\nHigh");
    EXPECT_EQ(report["graphics"]["shadows"], "hard");
}

}  // namespace
