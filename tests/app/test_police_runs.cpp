// The night hunt of map 10 in headless rides: the lead police car leaves its base, catches a
// bike left standing and keeps the getaway time and the wanted level; a restart in place sends
// it back to base with the time at 0. On map 1 the police triggers make their cars.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/kaasu_run.h"

namespace {

using kaasu_test::KaasuRunTest;

class PoliceRuns : public KaasuRunTest {};

TEST_F(PoliceRuns, TheNightPoliceCatchABikeLeftStanding) {
    const auto r = run("--headless --map 10 --bike 3 --seconds 52 --report --prefs " + prefs());
    ASSERT_EQ(r.code, 0) << r.err;
    const auto report = nlohmann::json::parse(r.out);
    const auto police = report["world"]["police"];
    ASSERT_FALSE(report["crashes"].empty()) << r.out;
    ASSERT_FALSE(police["catches"].empty()) << police.dump();
    EXPECT_EQ(police["catches"][0]["by"], "policecarnight");
    // The fall is the catch: the first crash comes in the same second.
    EXPECT_NEAR(report["crashes"][0].get<double>(), police["catches"][0]["step"].get<double>() * 0.02, 1.0);
    EXPECT_EQ(police["getaway_text"], "Getaway timer:52 S.");
    EXPECT_EQ(police["stars_lit"], 1);
    EXPECT_EQ(police["night_speed"], 30.0);
    EXPECT_EQ(police["groups_on"], nlohmann::json::array());
}

TEST_F(PoliceRuns, ARestartSendsTheLeadCarBackToBaseWithTheTimeAtZero) {
    // Caught at the start, restarted at 20 s: the car drives the 300 m from its base again.
    const auto script = file("in.txt", "20 send restart restart2\n");
    const auto r = run("--headless --map 10 --bike 3 --seconds 31 --input " + script + " --report --prefs " + prefs());
    ASSERT_EQ(r.code, 0) << r.err;
    const auto police = nlohmann::json::parse(r.out)["world"]["police"];
    EXPECT_EQ(police["getaway_text"], "Getaway timer:11 S.");
    ASSERT_FALSE(police["catches"].empty());
    for (const auto& c : police["catches"]) EXPECT_LT(c["step"].get<int>(), 1000) << police.dump();
}

TEST_F(PoliceRuns, MapOnesPoliceTriggersMakeTheirCars) {
    const auto script = file("in.txt", "0.5 warp \"policespawner once\"\n2 warp \"policespawner again\"\n4 warp \"policespawner again\"\n");
    const auto r = run("--headless --map 1 --bike 3 --seconds 6 --input " + script + " --report --prefs " + prefs());
    ASSERT_EQ(r.code, 0) << r.err;
    const auto police = nlohmann::json::parse(r.out)["world"]["police"];
    // The re-armable trigger is still cooling down at the second entry.
    EXPECT_EQ(police["spawned"], (nlohmann::json{"objecttospawn", "objecttospawn2"})) << police.dump();
}

}  // namespace
