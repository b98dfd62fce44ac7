// Headless garage runs of the cloud coins on one data folder: a run signs in and uploads its
// balance, a later run with another balance signs in and restores the first one.
#include <filesystem>

#include "tests/app/kaasu_run.h"

namespace {

using kaasu_test::KaasuRunTest;

class CloudRuns : public KaasuRunTest {
protected:
    kaasu_test::KaasuRun garage(const std::string& coins, const std::string& button) {
        const std::string script = file("in.txt", "0.5 press rankingbutton\n1.5 press " + button + "\n");
        auto r = run("--headless --scene 0 --seconds 4 --report --prefs " + prefs() + " --set coins=" + coins +
                         " --input " + script,
                     "XDG_DATA_HOME=" + (dir / "data").string());
        EXPECT_EQ(r.code, 0) << r.err;
        return r;
    }
};

TEST_F(CloudRuns, ARunUploadsTheBalanceAndALaterOneRestoresIt) {
    auto first = garage("123456", "cloudsavebutton");
    const auto up = first.report()["services"];
    ASSERT_EQ(up["backend"].size(), 2u) << up;
    EXPECT_EQ(up["backend"][0]["op"], "login");
    EXPECT_EQ(up["backend"][0]["ok"], true);
    EXPECT_EQ(up["backend"][1]["data"], nlohmann::json({{"coins", "123456"}}));

    auto second = garage("5", "cloudloadbutton");
    const auto j = second.report();
    EXPECT_EQ(j["prefs"]["coins"], 123456);
    EXPECT_EQ(j["services"]["backend"][0]["created"], false);

    // The account's credential stays in its own file: no report or log line carries it.
    for (const auto& key : std::filesystem::directory_iterator(dir / "data" / "kaasu" / "signin")) {
        std::string credential = kaasu_test::slurp(key.path());
        credential = credential.substr(0, credential.find('\n'));
        ASSERT_EQ(credential.size(), 32u);
        for (const auto* r : {&first, &second}) {
            EXPECT_EQ(r->out.find(credential), std::string::npos);
            EXPECT_EQ(r->err.find(credential), std::string::npos);
        }
    }
}

}  // namespace
