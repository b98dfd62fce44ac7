// Rides out of the town spawns: a moped, a sport bike and the quad held at full throttle from the
// spawn of map 1 and map 13 ride on along the spawn's heading (45 degrees) without a fall, for
// as far as the town leaves open ahead. Furniture or a house on that line throws the rider or
// turns the bike off it.
#include <cmath>
#include <sstream>
#include <string>

#include "tests/app/kaasu_run.h"

namespace kaasu_test {
namespace {

class SpawnRuns : public KaasuRunTest {};

struct StraightRun {
    int map;
    int bike;
    float seconds;    // game time at full throttle
    float metres;     // at least this far from the spawn by then
};

TEST_F(SpawnRuns, FullThrottleFromATownSpawnRidesStraightOnWithoutAFall) {
    // Map 1: down the plaza and the park's diagonal path to the junction past the park (about
    // 210 m). Map 13: across the market square towards the town wall (142 m), stopped short of it.
    const StraightRun runs[] = {
        {1, 3, 11.0f, 180.0f}, {1, 10, 8.0f, 180.0f}, {1, 20, 8.5f, 180.0f},
        {13, 3, 7.0f, 100.0f}, {13, 10, 5.0f, 100.0f}, {13, 20, 6.0f, 100.0f},
    };
    const std::string input = file("throttle.txt", "0 throttle 1\n");
    for (const StraightRun& r : runs) {
        const std::string name = std::to_string(r.map) + "_" + std::to_string(r.bike);
        SCOPED_TRACE(name);
        std::ostringstream args;
        args << "--headless --prefs " << (dir / (name + ".db")).string() << " --map " << r.map << " --bike " << r.bike
             << " --input " << input << " --seconds " << r.seconds << " --report";
        const KaasuRun run = this->run(args.str());
        ASSERT_EQ(run.code, 0) << run.err;
        const nlohmann::json report = run.report();
        EXPECT_TRUE(report["crashes"].empty()) << report["crashes"].dump();
        EXPECT_TRUE(report["upright"].get<bool>());
        const float x = report["position"][0].get<float>();
        const float z = report["position"][2].get<float>();
        EXPECT_GT(std::hypot(x, z), r.metres);
        // Still on the spawn's line (x = z), within a lane's width of it.
        EXPECT_LT(std::fabs(x - z) / std::sqrt(2.0f), 4.0f) << x << "," << z;
    }
}

}  // namespace
}  // namespace kaasu_test
