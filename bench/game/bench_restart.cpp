// The spawn step on the town map: per-map reset, re-find messages, the old bike out and a new
// one in, then the frame that destroys the old one.
#include <benchmark/benchmark.h>

#include "bench/game/bench_game_env.h"
#include "engine/scene/scene_manager.h"
#include "game/ride/bikespawn.h"

namespace {

void BM_RestartOnTheTownMap(benchmark::State& state) {
    kaasu::bench::startSilentGame();
    eng::World world;
    kaasu::bench::prepareHeadlessWorld(world);
    auto& p = eng::Preferences::instance();
    p.setInt("maa", 1);
    p.setInt("mopo", 7);
    world.system<eng::SceneManager>().setSceneFiles({"scenes/scene1.json"});
    world.system<eng::SceneManager>().loadNow(0);
    world.frame(eng::Time::headlessFrame);
    kaasu::bikespawn& spawner = world.find("bikespawn").component<kaasu::bikespawn>();
    for (auto _ : state) {
        spawner.restartmopo();
        world.frame(eng::Time::headlessFrame);
    }
}
BENCHMARK(BM_RestartOnTheTownMap)->Unit(benchmark::kMillisecond);

}  // namespace
