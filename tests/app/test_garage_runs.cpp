// Headless runs through the garage's menus: a free ride from the ride menu and back to the
// garage, the pause button and the back key with the menu's resume, the test drive's own
// ratings, a locked bike's ride menu and the records panel; a fresh install's first values; a
// bike painted in the paint panel and ridden, and the carbon refusals on screen.
#include <regex>

#include "tests/app/kaasu_run.h"

namespace {

using kaasu_test::KaasuRunTest;

class GarageRuns : public KaasuRunTest {
protected:
    // A returning player's garage with bike `bike` on show and 1000 coins, run with the script.
    nlohmann::json garageRun(double seconds, const std::string& script, const std::string& sets = "--set mopo=14") {
        std::filesystem::remove(prefs());
        const auto r = run("--headless --seconds " + std::to_string(seconds) + " --report --prefs " + prefs() +
                           " --input " + file("in.txt", script) + " --set newplayergarages=1 --set coins=1000 " + sets);
        EXPECT_EQ(r.code, 0) << r.err;
        return r.report();
    }
    static constexpr const char* freeRide = "0.5 press gototestdrive2\n1 press freeridebutton\n4 throttle 1\n";
};

TEST_F(GarageRuns, AFreeRideFromTheRideMenuAndBackToTheGarage) {
    const auto j = garageRun(14, std::string(freeRide) + "7 key Escape\n8 press garagebutton\n");
    EXPECT_EQ(j["scene"], 0);
    EXPECT_EQ(j["prefs"]["maa"], 999);
    EXPECT_EQ(j["prefs"]["mopo"], 14);
    EXPECT_GT(j["prefs"]["odometer14"].get<double>(), 0.0);
    EXPECT_GE(j["prefs"]["coins"].get<int>(), 1000);
}

TEST_F(GarageRuns, APausedRideStaysWhereItStoppedAndAResumedOneRidesOn) {
    const std::string paused = std::string(freeRide) + "7 press pausebutton\n";
    const double at8 = garageRun(8, paused)["distance_m"].get<double>();
    const double at12 = garageRun(12, paused)["distance_m"].get<double>();
    EXPECT_GT(at8, 1.0);
    EXPECT_EQ(at8, at12);
    const auto resumed = garageRun(12, std::string(freeRide) + "7 key Escape\n8 press resumebutton\n9 throttle 0\n9.5 throttle 1\n");
    EXPECT_EQ(resumed["menu"]["shown"], false);
    EXPECT_GT(resumed["distance_m"].get<double>(), at12 + 5.0);
}

TEST_F(GarageRuns, TheTestDriveRidesBike14WithItsOwnRatings) {
    const char* script = "0.5 press gototestdrive2\n1 press testdrivebutton\n";
    const auto from12 = garageRun(3, script, "--set mopo=12");
    const auto from14 = garageRun(3, script, "--set mopo=14");
    EXPECT_EQ(from12["scene"], 1);
    EXPECT_EQ(from12["prefs"]["mopo"], 14);
    for (const char* k : {"arvospeed", "arvoacc", "arvowheelie", "arvogrip", "arvobraking"})
        EXPECT_EQ(from12["prefs"][k], from14["prefs"][k]) << k;
}

TEST_F(GarageRuns, ALockedBikesRideMenuStaysShut) {
    const auto j = garageRun(2, "0.5 press customisebutton\n1 press ridemenubutton\n",
                             "--set mopo=20 --set howmanyhiddenfound=19");
    EXPECT_EQ(j["scene"], 0);
    EXPECT_NE(j["texts"].dump().find("CHOOSE A RIDE"), std::string::npos);   // the customise panel shows
    EXPECT_EQ(j["texts"].dump().find("FREE RIDE"), std::string::npos);
}

TEST_F(GarageRuns, TheRecordsPanelShowsTheRecords) {
    const auto j = garageRun(2, "0.5 press recordsbutton\n", "--set myrecord=12.5 --set driftmeter=0");
    EXPECT_EQ(j["texts"]["wheelie record"], "Wheelie record: 13M.");
    EXPECT_EQ(j["texts"]["driftingrecord"], "Drifting record: 0M.");
}

// The first garage start of a fresh install writes its defaults and shows the name; a later
// run with another seed keeps every one of them.
TEST_F(GarageRuns, AFreshInstallGetsItsDefaultsOnce) {
    const auto first = run("--headless --seconds 2 --report --seed 3 --prefs " + prefs());
    ASSERT_EQ(first.code, 0) << first.err;
    const auto j = first.report();
    const std::string name = j["prefs"]["myname"];
    EXPECT_TRUE(std::regex_match(name, std::regex("Gamer(0|[1-9][0-9]{0,6})"))) << name;
    EXPECT_EQ(j["texts"]["nametext"], name);
    for (int bike = 0; bike <= 21; ++bike) {
        const std::string b = std::to_string(bike);
        EXPECT_EQ(j["prefs"][b + "rim2color2"], 0.3f) << b;
        EXPECT_EQ(j["prefs"][b + "wheelamount"], 1.0f) << b;
        EXPECT_EQ(j["prefs"][b + "nitropaid"], 1) << b;
        const float body = j["prefs"][b + "bodycolor1"];
        EXPECT_TRUE(body >= 0.1f && body <= 0.9f) << b;
    }
    const auto again = run("--headless --seconds 2 --report --seed 4 --prefs " + prefs());
    ASSERT_EQ(again.code, 0) << again.err;
    auto before = j["prefs"];
    auto after = again.report()["prefs"];
    before.erase("musa");   // the menu music steps to its next track on every visit
    after.erase("musa");
    EXPECT_EQ(after, before);
}

// The body painted by the sliders with a sticker, saved, ridden and back: the look is kept.
TEST_F(GarageRuns, APaintedBikeKeepsItsColoursThroughARide) {
    const auto j = garageRun(11,
                             "0.5 press openpaintmenu\n1 press selectbodypaint\n1.5 slide Slider1c 0.2\n"
                             "1.6 slide Slider2c 0.5\n1.7 slide Slider3c 0.8\n2 press sticker3\n2.5 press savepaintbutton\n"
                             "3 press gototestdrive2\n3.5 press freeridebutton\n7 key Escape\n8 press garagebutton\n",
                             "--set mopo=7");
    EXPECT_EQ(j["scene"], 0);
    EXPECT_EQ(j["prefs"]["maa"], 999);   // the ride did happen
    EXPECT_EQ(j["prefs"]["7bodycolor1"], 0.2f);
    EXPECT_EQ(j["prefs"]["7bodycolor2"], 0.5f);
    EXPECT_EQ(j["prefs"]["7bodycolor3"], 0.8f);
    EXPECT_EQ(j["prefs"]["stickermopo7"], 3);
    EXPECT_EQ(j["prefs"]["paintmopo7"], 0);
}

TEST_F(GarageRuns, CarbonPartsSayTheyCannotBePainted) {
    const auto fairings = garageRun(1.5, "0.5 press openpaintmenu\n1 press selectbodypaint\n", "--set mopo=7 --set 7parts17=5");
    EXPECT_NE(fairings["texts"].dump().find("Cant paint carbon fairings"), std::string::npos) << fairings["texts"].dump();
    const auto rims = garageRun(1.5, "0.5 press openpaintmenu\n1 press selectvanne1paint\n",
                                "--set mopo=7 --set 7parts1=5 --set 7parts2=5");
    EXPECT_NE(rims["texts"].dump().find("Cant paint carbon rims"), std::string::npos) << rims["texts"].dump();
}

// Body, rims and frame bought in palette colour 11 on bike 10: the total shows, the purchase
// takes every coin, stores the numbers and their colour, and the garage starts again; a coin
// short stores nothing.
TEST_F(GarageRuns, APaletteColourIsBoughtOnlyWithTheWholeTotal) {
    const std::string script =
        "0.5 press openpaintmenu\n1 press palettebody11\n1.2 press paletterim11\n1.4 press palettechassis11\n";
    const std::string sets = "--set varit=1 --set mopo=10 --set 10bodycolor1=0.123 --set coins=";
    const auto chosen = garageRun(1.8, script, sets + "300000");
    EXPECT_EQ(chosen["texts"]["palettetotal"], "300000");
    const auto bought = garageRun(3, script + "2 press palettebuybutton\n", sets + "300000");
    EXPECT_EQ(bought["scene"], 0);
    EXPECT_EQ(bought["prefs"]["coins"], 0);
    for (const char* key : {"10bodycolor", "10rimcolor", "10chassiscolor"}) EXPECT_EQ(bought["prefs"][key], 11) << key;
    EXPECT_NE(bought["prefs"]["10bodycolor1"], 0.123f);
    const auto shortOfOne = garageRun(3, script + "2 press palettebuybutton\n", sets + "299999");
    EXPECT_EQ(shortOfOne["prefs"]["coins"], 299999);
    EXPECT_FALSE(shortOfOne["prefs"].contains("10bodycolor"));
    EXPECT_EQ(shortOfOne["prefs"]["10bodycolor1"], 0.123f);
}

}  // namespace
