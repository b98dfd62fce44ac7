// Headless runs of the analytics and the fuel offer: an event sent by script reaches the run
// report and the data folder's analytics.jsonl; the fuel offer takes its price or nothing; the
// ride menu's restart sends its event.
#include <algorithm>
#include <string>

#include "tests/app/kaasu_run.h"

namespace {

using kaasu_test::KaasuRunTest;
using nlohmann::json;

class OfferRuns : public KaasuRunTest {
protected:
    // A returning player's garage (a first start would choose its own bike) on its own save.
    kaasu_test::KaasuRun garage(const std::string& sets, const std::string& line) {
        const std::string script = file("in.txt", line + "\n");
        std::string save = prefs();
        save += std::to_string(runs++);
        auto r = run("--headless --scene 0 --seconds 2 --report --set varit=1 --set newplayergarages=1 --prefs " + save +
                         " " + sets +
                         " --input " + script,
                     "XDG_DATA_HOME=" + (dir / "data").string());
        EXPECT_EQ(r.code, 0) << r.err;
        return r;
    }
    int runs = 0;
};

TEST_F(OfferRuns, ARideEventReachesTheReportAndTheDataFolder) {
    const auto r = garage("--set coins=1234 --set mopo=7", "0.5 send eventtracker bikesiin");
    const json expected = {{"name", "bikesiin"}, {"params", {{"coinssei", 1234}, {"bike", 7}}}};
    EXPECT_EQ(r.report()["services"]["analytics"], json::array({expected})) << r.out;
    const std::string lines = kaasu_test::slurp(dir / "data" / "kaasu" / "analytics.jsonl");
    ASSERT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    json line = json::parse(lines);
    EXPECT_TRUE(line.contains("time"));
    line.erase("time");
    EXPECT_EQ(line, expected);
}

TEST_F(OfferRuns, FuelOfferTakesItsPriceOrNothing) {
    const auto bought = garage("--set coins=10000", "0.5 send coinoffers buygas").report();
    EXPECT_EQ(bought["prefs"]["coins"], 0);
    EXPECT_EQ(bought["prefs"]["howmany"], 5);

    const auto refused = garage("--set coins=9999", "0.5 send coinoffers buygas").report();
    EXPECT_EQ(refused["prefs"]["coins"], 9999);
    EXPECT_FALSE(refused["prefs"].contains("howmany"));
}

TEST_F(OfferRuns, TheRideMenusRestartSendsItsEvent) {
    const std::string script = file("restart.txt", "1.5 key Escape\n1.9 press restartbutton\n");
    const auto r = run("--headless --map 0 --bike 0 --seconds 3 --set newplayer=1 --report --prefs " + prefs() +
                           " --input " + script,
                       "XDG_DATA_HOME=" + (dir / "data").string());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.report()["services"]["analytics"],
              json::array({{{"name", "restart"}, {"params", {{"restart", ""}}}}}));
}

}  // namespace
