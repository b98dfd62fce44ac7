// The spawn step on the town map: per-map reset, re-find messages, the old bike out and a new
// one in, then the frame that destroys the old one.
#include <benchmark/benchmark.h>

#include "engine/audio/audio_backend.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_manager.h"
#include "game/game_types.h"
#include "game/ride/bikespawn.h"

namespace {

void BM_RestartOnTheTownMap(benchmark::State& state) {
    static bool ready = false;
    if (!ready) {
        ready = true;
        eng::AudioBackendSettings audio;
        audio.openDevice = false;
        audio.music = false;
        eng::AudioBackend::install(audio);
        kaasu::registerGameTypes();
    }
    eng::setLogQuiet(true);
    auto& p = eng::Preferences::instance();
    p.openInMemory();
    p.setInt("maa", 1);
    p.setInt("mopo", 7);
    eng::World world;
    world.system<eng::RenderSystem>().drawing = false;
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
