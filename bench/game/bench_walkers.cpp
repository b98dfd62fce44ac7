// What the people and animals of a town cost a frame: a world frame of one physics step on the
// test map with the bike riding, without walkers and with a town's worth of them (80 of the five
// classes), asleep (the bike far off) and awake (the bike near, none in reach).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "game/bike/BikeControl.h"
#include "game/game_types.h"
#include "bench/game/bench_game_env.h"

namespace {

struct Town {
    eng::World world;

    // walkers: how many; distance: metres from the bike they stand (far: asleep).
    Town(int walkers, float distance) {
        kaasu::bench::prepareHeadlessWorld(world);
        eng::Preferences::instance().setInt("tilting", 1);
        auto& scenes = world.system<eng::SceneManager>();
        scenes.setSceneFiles({"scenes/testmap.json"});
        scenes.loadNow(0);
        const eng::Vec3 spawn = world.find("spawnplace").transform().position();
        eng::GameObject& b = world.instantiate(eng::Resources::instance().load("mopo8cbr"), spawn, eng::identityRotation());
        b.setName("mopo");
        const char* kinds[] = {"kavelija", "kissakavelija", "polkija", "seisovakissa", "seisovapossu"};
        for (int i = 0; i < walkers; ++i) {
            eng::GameObject& w = world.instantiate(eng::Resources::instance().load(std::string("hahmo_") + kinds[i % 5]));
            const float a = static_cast<float>(i) * 0.4f;
            w.transform().setPosition(spawn + eng::Vec3(distance * std::cos(a), 0.0f, distance * std::sin(a)));
        }
        for (int i = 0; i < 300; ++i) world.frame(eng::Time::fixedDeltaTime);   // past the first checks
        b.component<kaasu::BikeControl>().accelFwd = 0.0f;
    }
};

void BM_TownFrame(benchmark::State& state) {
    kaasu::bench::startSilentGame();
    Town town(static_cast<int>(state.range(0)), static_cast<float>(state.range(1)));
    for (auto _ : state) town.world.frame(eng::Time::fixedDeltaTime);
}
// No walkers; 80 asleep (bike 300 m off, past every wake distance but the pedestrians', which
// then leave); 80 awake (bike 60 m off).
BENCHMARK(BM_TownFrame)->Args({0, 60})->Args({80, 300})->Args({80, 60})->Unit(benchmark::kMicrosecond);

}  // namespace
