// The bike's physics step on the flat test map: the controller's fixed step alone, and a whole
// world frame of one step as the game runs it (controller, two wheel colliders, Bullet, the
// rider's animator, IK and ragdoll bodies following the bones).
#include <benchmark/benchmark.h>

#include "bench/game/bench_game_env.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "game/bike/BikeControl.h"

namespace {

struct Ride {
    eng::World world;
    kaasu::BikeControl* bike = nullptr;

    Ride() {
        kaasu::bench::prepareHeadlessWorld(world);
        auto& p = eng::Preferences::instance();
        p.setInt("mopo", 7);
        p.setInt("tilting", 1);
        p.setInt("arvospeed", 139);
        p.setInt("arvoacc", 75);
        auto& scenes = world.system<eng::SceneManager>();
        scenes.setSceneFiles({"scenes/testmap.json"});
        scenes.loadNow(0);
        eng::GameObject& b = world.instantiate(eng::Resources::instance().load("mopo8cbr"),
                                               world.find("spawnplace").transform().position(), eng::identityRotation());
        b.setName("mopo");
        bike = &b.component<kaasu::BikeControl>();
        for (int i = 0; i < 90; ++i) world.frame(eng::Time::fixedDeltaTime);
        bike->accelFwd = 1.0f;   // riding: wheels on the ground, engine and gearbox busy
        for (int i = 0; i < 100; ++i) world.frame(eng::Time::fixedDeltaTime);
    }
};

void BM_BikeControlFixedUpdate(benchmark::State& state) {
    kaasu::bench::startSilentGame();
    Ride ride;
    for (auto _ : state) ride.bike->fixedUpdate();
}
BENCHMARK(BM_BikeControlFixedUpdate);

void BM_WorldStepWithBike(benchmark::State& state) {
    kaasu::bench::startSilentGame();
    Ride ride;
    // Circling at full lock around 40 speed keeps the bike busy on the map for as long as it runs.
    ride.bike->steerAmount = 1.0f;
    for (auto _ : state) {
        kaasu::BikeControl& b = *ride.bike;
        b.accelFwd = b.speed < 40.0f ? 1.0f : 0.0f;
        b.accelBack = b.speed > 42.0f ? -1.0f : 0.0f;
        ride.world.frame(eng::Time::fixedDeltaTime);
    }
    state.counters["speed"] = ride.bike->speed;
    state.counters["height"] = ride.bike->transform().position().y;
}
BENCHMARK(BM_WorldStepWithBike)->Unit(benchmark::kMicrosecond);

}  // namespace
