// The traffic of the new city in a headless ride: the placed cars drive their routes, the lane
// cars are recycled round the bike, and the tunnel trigger places its car group once.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/kaasu_run.h"

namespace {

using kaasu_test::KaasuRunTest;

class TrafficRuns : public KaasuRunTest {};

TEST_F(TrafficRuns, TheCityCarsDriveFromWayPointToWayPoint) {
    const auto r = run("--headless --map 1 --bike 3 --autopilot --seconds 20 --report --prefs " + prefs());
    ASSERT_EQ(r.code, 0) << r.err;
    const auto traffic = nlohmann::json::parse(r.out)["world"]["traffic"];
    int passing = 0;
    for (const auto& car : traffic["waypoint"]) passing += car["points_passed"].get<int>() > 0;
    EXPECT_GE(passing, 5) << traffic.dump();
    std::set<std::string> routes;
    for (const auto& car : traffic["waypoint"]) routes.insert(car["route"].get<std::string>());
    EXPECT_EQ(routes, (std::set<std::string>{"a", "b", "c"}));
    // The avenue's lane cars: the bike rides off past some of them, which come round again.
    int recycled = 0;
    for (const auto& car : traffic["lane"]) recycled += car["recycled"].get<int>();
    EXPECT_GE(traffic["lane"].size(), 4u);
    EXPECT_GE(recycled, 1) << traffic.dump();
}

TEST_F(TrafficRuns, TheTunnelTriggerPlacesItsCarsOnceAtTheLayBy) {
    // In, out and in again: one group "cars".
    const auto script = file("in.txt", "0.5 warp tunneliin\n2 warp spawnplace\n3 warp tunneliin\n");
    const auto r = run("--headless --map 1 --bike 3 --seconds 4 --input " + script + " --count cars --report --prefs " + prefs());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["counts"]["cars"], 1) << r.out;
}

TEST_F(TrafficRuns, RidingIntoASpawnTriggerStartsACarOnItsRoute) {
    const auto script = file("in.txt", "0.5 warp \"enemyspawner a\"\n");
    const auto r = run("--headless --map 1 --bike 3 --seconds 6 --input " + script + " --report --prefs " + prefs());
    ASSERT_EQ(r.code, 0) << r.err;
    const auto traffic = nlohmann::json::parse(r.out)["world"]["traffic"];
    // The draw may come out empty (a 2 of 0..2): the spawner then waits for the next entry. Either
    // way every car made joins the eight placed ones.
    const int spawned = traffic["spawned"].get<int>();
    EXPECT_LE(spawned, 1);
    EXPECT_EQ(traffic["waypoint"].size(), 8u + static_cast<unsigned>(spawned)) << traffic.dump();
}

}  // namespace
