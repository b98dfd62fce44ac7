// The garage's engine upgrades in headless runs: ten taps on the motor row of bike 0 with just
// enough coins for nine levels, two steps down and one back up, and a balance one coin short.
#include "tests/app/kaasu_run.h"

#include <string>

namespace {

using kaasu_test::KaasuRunTest;

class UpgradeRuns : public KaasuRunTest {};

TEST_F(UpgradeRuns, MotorRowOfTheFirstBike) {
    std::string tenTaps = "0.5 press openupgradesmenu\n";
    for (int i = 0; i < 10; ++i) tenTaps += std::to_string(1.0 + 0.2 * i) + " press upgrademotor\n";
    const std::string stepped = tenTaps + "3.2 press upgrademotorminus\n3.4 press upgrademotorminus\n3.6 press upgrademotor\n";
    struct Case {
        const char* name;
        std::string script;
        int coins;
        int level, paid, coinsLeft, paidpart;   // 0: the key was never written
        const char* price;
        const char* levelText;
    };
    const Case cases[] = {
        {"ten taps", tenTaps, 75600, 10, 10, 0, 9, "MAX", "10 / 10"},
        {"down twice, up once", stepped, 75600, 9, 10, 0, 9, "0", "9 / 10"},
        {"one coin short", "0.5 press openupgradesmenu\n1 press upgrademotor\n", 4799, 0, 0, 4799, 0, "4 800", "1 / 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(prefs());
        const auto r = run("--headless --seconds 4 --set newplayergarages=1 --set mopo=0 --set coins=" +
                           std::to_string(c.coins) + " --input " + file("u.txt", c.script) + " --report --prefs " + prefs());
        ASSERT_EQ(r.code, 0) << r.err;
        const auto report = r.report();
        const auto& p = report["prefs"];
        const auto stored = [&](const char* key) { return p.contains(key) ? p[key].get<int>() : 0; };
        EXPECT_EQ(stored("mopo0motor"), c.level);
        EXPECT_EQ(stored("mopo0motorpaid"), c.paid);
        EXPECT_EQ(stored("coins"), c.coinsLeft);
        EXPECT_EQ(stored("paidpart"), c.paidpart);
        EXPECT_EQ(report["texts"]["motorprice"], c.price);
        EXPECT_EQ(report["texts"]["motorlevel"], c.levelText);
    }
}

}  // namespace
