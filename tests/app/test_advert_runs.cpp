// Headless garage runs of the rewarded advert: the reward button pays once the advert has been
// watched, and an advert service with nothing to show pays nothing.
#include "tests/app/kaasu_run.h"

namespace {

using kaasu_test::KaasuRunTest;

class AdvertRuns : public KaasuRunTest {
protected:
    nlohmann::json garage(const std::string& extra) {
        const std::string script = file("in.txt", "3 press doublecoins\n");
        auto r = run("--headless --scene 0 --seconds 8 --set coins=500 --report --prefs " + prefs() + " --input " +
                         script + " " + extra,
                     "XDG_DATA_HOME=" + (dir / "data").string());
        EXPECT_EQ(r.code, 0) << r.err;
        return r.report();
    }
};

TEST_F(AdvertRuns, AWatchedAdvertPaysTenThousandInTheGarage) {
    const auto j = garage("");
    EXPECT_EQ(j["prefs"]["coins"], 10500);
    EXPECT_EQ(j["prefs"]["pensa"], 3);
    EXPECT_EQ(j["texts"]["coins"], "10500");
    const auto& ads = j["services"]["ads"];
    EXPECT_EQ(ads["loads"], nlohmann::json({"interstitial", "rewarded"}));
    EXPECT_EQ(ads["shows"], nlohmann::json({"rewarded"}));
    EXPECT_EQ(ads["rewards"], nlohmann::json({"rewarded"}));
}

TEST_F(AdvertRuns, NoFillPaysNothing) {
    const auto j = garage("--service ads.fill=0");
    EXPECT_EQ(j["prefs"]["coins"], 500);
    EXPECT_TRUE(j["services"]["ads"]["shows"].empty());
}

}  // namespace
