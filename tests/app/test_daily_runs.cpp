// Headless runs of the day: three garage starts on one save over three dates, and the daily ride
// with its clock and its fall.
#include "tests/app/kaasu_run.h"

namespace {

using kaasu_test::KaasuRunTest;

class DailyRuns : public KaasuRunTest {
protected:
    nlohmann::json garageOn(const std::string& date, const std::string& extra = "") {
        // prefs() gives the same path throughout a test, so each start reads what the one before
        // it saved; the date comes from the app.today setting instead of the real day.
        auto r = run("--headless --scene 0 --seconds 1 --report --prefs " + prefs() + " --service app.today=" + date +
                         " " + extra,
                     "XDG_DATA_HOME=" + (dir / "data").string());
        EXPECT_EQ(r.code, 0) << r.err;
        return r.report()["prefs"];
    }
    nlohmann::json dailyRide(int seconds) {
        auto r = run("--headless --map 0 --bike 3 --set dailyevent=1 --report --seconds " + std::to_string(seconds) +
                         " --prefs " + prefs(),
                     "XDG_DATA_HOME=" + (dir / "data").string());
        EXPECT_EQ(r.code, 0) << r.err;
        return r.report();
    }
};

TEST_F(DailyRuns, ThreeStartsCountOneNewDay) {
    const auto first = garageOn("2027-03-05");
    EXPECT_EQ(first["lastday"], "5");
    // With no earlier day in the save there is nothing to compare with, so the first start stores
    // the day but no count.
    EXPECT_FALSE(first.contains("howmanyday"));

    // The record is preset to 12.5 so that the 0.0 below proves the new day cleared it.
    const auto second = garageOn("2027-03-06", "--set dailyrecord=12.5");
    EXPECT_EQ(second["howmanyday"], 1);
    EXPECT_EQ(second["dailyrecord"], 0.0);
    EXPECT_EQ(second["lastday"], "6");

    // A month later, but the day of the month is again 6, equal to the saved lastday, so the count
    // stays at 1.
    const auto third = garageOn("2027-04-06");
    EXPECT_EQ(third["howmanyday"], 1);
    EXPECT_EQ(third["lastday"], "6");
}

TEST_F(DailyRuns, TheDailyRideShowsItsClockAndEndsInAFall) {
    const auto ten = dailyRide(10);
    // Ten seconds ridden and 20 left make a 30 second clock.
    EXPECT_EQ(ten["texts"]["timeattacktext"], "20 S. time left");
    EXPECT_EQ(ten["prefs"]["dailyevent"], 0);
    EXPECT_EQ(ten["crashed"], false);

    // The first ride left dailyevent at 0 in this same save; dailyRide sets it to 1 again, and
    // this run lasts the whole clock.
    const auto thirty = dailyRide(30);
    EXPECT_EQ(thirty["crashed"], true);
}

}  // namespace
