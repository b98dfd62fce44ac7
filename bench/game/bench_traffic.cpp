// What the new city's traffic and walkers cost a ride: one game-second (60 headless frames) of
// map 1 with the bike riding off the spawn at full throttle, with everything the town carries
// and with its "traffic" (way-point, lane and decorative cars, spawn triggers) and "people"
// taken out before the ride. bench/callgrind_traffic.sh counts the instructions of the same
// rides per game-second, which stay put on a loaded machine where these times do not.
#include <benchmark/benchmark.h>

#include "bench/game/bench_game_env.h"
#include "engine/scene/scene_manager.h"
#include "game/bike/BikeControl.h"

namespace {

struct TownRide {
    eng::World world;

    explicit TownRide(bool traffic) {
        kaasu::bench::prepareHeadlessWorld(world);
        auto& p = eng::Preferences::instance();
        p.setInt("maa", 1);
        p.setInt("mopo", 3);
        p.setInt("tilting", 1);
        world.system<eng::SceneManager>().setSceneFiles({"scenes/scene1.json"});
        world.system<eng::SceneManager>().loadNow(0);
        world.frame(eng::Time::headlessFrame);
        if (!traffic)
            for (const char* name : {"traffic", "people"}) world.destroy(world.find(name));
        world.frame(eng::Time::headlessFrame);
        world.find("mopo").component<kaasu::BikeControl>().accelFwd = 1.0f;
        // Past the cars' and walkers' first checks (2 s) before anything is counted.
        for (int i = 0; i < 150; ++i) world.frame(eng::Time::headlessFrame);
    }
};

// Kept out of line so callgrind can count it alone (--toggle-collect).
[[gnu::noinline]] void rideOneGameSecond(eng::World& world) {
    for (int i = 0; i < 60; ++i) world.frame(eng::Time::headlessFrame);
}

// Arg 1: with the traffic and walkers; 0: without. A fixed count of seconds, so both rides
// cover the same stretch of the way out.
void BM_TownRideSecond(benchmark::State& state) {
    kaasu::bench::startSilentGame();
    TownRide ride(state.range(0) != 0);
    for (auto _ : state) rideOneGameSecond(ride.world);
}
BENCHMARK(BM_TownRideSecond)->Arg(0)->Arg(1)->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace
