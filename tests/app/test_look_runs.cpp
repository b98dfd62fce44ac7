// The saved look of the ride bike as a headless run reports it: fitted parts, the exhaust's
// backfire, neon, colours and the scooter's chassis paint, the body finish that wins over the
// paint, and the night map's front lights.
#include "tests/app/kaasu_run.h"

#include <string>
#include <vector>

namespace {

using kaasu_test::KaasuRunTest;

class LookRuns : public KaasuRunTest {
protected:
    nlohmann::json look(const std::string& args) {
        const auto r = run("--headless --seconds 3 --set newplayer=1 --set shadow=3 --report --prefs " + prefs() + " " + args);
        EXPECT_EQ(r.code, 0) << r.err;
        const nlohmann::json report = r.report();
        last_ = report;
        return report.value("look", nlohmann::json::object());
    }
    nlohmann::json last_;
};

const std::string savedLook =
    "--map 5 --bike 5 --set 5parts1=3 --set 5parts7=2 --set 5parts9=5 --set 5parts18=3 --set paintmopo5=3 "
    "--set 5chassiscolor1=1.0 --set 5chassiscolor2=0.5 --set 5chassiscolor3=0.0";

TEST_F(LookRuns, TheSavedLookOfBikeFiveShowsOnTheRideBike) {
    const auto l = look(savedLook);
    EXPECT_EQ(l["sockets"]["parts1"], 2);
    EXPECT_EQ(l["sockets"]["turbonpaikka"], 1);
    EXPECT_EQ(l["sockets"]["putkenpaikka"], 4);
    EXPECT_EQ(l["sockets"]["parts2"], 0);
    EXPECT_EQ(l["neon"], nlohmann::json::array({1}));
    EXPECT_EQ(l["front"], nlohmann::json::array());   // front lights are for the night map
    EXPECT_EQ(l["camshaft"], 5);
    EXPECT_EQ(l["colours"]["chassis"], nlohmann::json::array({1.0, 0.0, 0.5, 1.0}));
    EXPECT_EQ(l["materials"]["chassis333"][1], "specialpaint3");
    for (const auto& m : l["materials"]["body"]) EXPECT_EQ(m, "specialpaint3");
    EXPECT_EQ(l["skidmarks"], 2);
    EXPECT_EQ(last_["turbo"]["fitted"], 1);
}

TEST_F(LookRuns, TheBodyFinishWinsOverTheSavedPaint) {
    const auto l = look(savedLook + " --set 5parts17=5");
    ASSERT_FALSE(l["materials"]["body"].empty());
    for (const auto& m : l["materials"]["body"]) EXPECT_EQ(m, "specialpaint13");
}

TEST_F(LookRuns, TheNightMapLightsTheFittedFrontLamps) {
    const auto l = look("--map 10 --bike 5 --set 5parts19=5");
    EXPECT_EQ(l["front"], nlohmann::json::array({0, 4}));
    EXPECT_EQ(l["front_light"], 10.0);
    EXPECT_EQ(l["skidmarks"], 2);
}

}  // namespace
