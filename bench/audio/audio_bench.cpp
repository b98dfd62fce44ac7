// Audio costs: one device buffer of mixing, making the effects, one music loop made and read back.
#include "engine/audio/clip_cache.h"
#include "engine/audio/mixer.h"
#include "engine/audio/synthesizer.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// One 1024-frame buffer (23 ms of sound) with the given number of voices at assorted pitches:
// must stay far below 23 ms, it runs on the audio thread.
void mixBuffer(benchmark::State& state) {
    eng::Mixer mixer;
    const eng::ClipRef clip = eng::makeClip("tone", eng::synthesizeSine(220.0f, 2.0f, 0.1f));
    for (int i = 0; i < state.range(0); ++i) {
        const eng::SourceId source = mixer.createSource();
        mixer.setClip(source, clip);
        mixer.setLoop(source, true);
        mixer.setPitch(source, 0.75f + 0.05f * float(i % 10));
        mixer.play(source);
    }
    std::vector<float> out(1024 * 2);
    for (auto _ : state) {
        mixer.mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(mixBuffer)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

// Every sound effect made, as a first run with an empty cache makes them one by one as they are
// first played (the start-up itself makes none).
void synthesizeEffects(benchmark::State& state) {
    for (auto _ : state) {
        eng::ClipLibrary library;
        eng::synthesizeGameClips(library, eng::SynthesizerSettings{.music = false, .cacheFolder = {}});
        library.waitAll();
        benchmark::DoNotOptimize(library.names().size());
    }
}
BENCHMARK(synthesizeEffects)->Unit(benchmark::kMillisecond)->Iterations(3);

void synthesizeMusicLoop(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(eng::synthesizeClip("music_2").size());
}
BENCHMARK(synthesizeMusicLoop)->Unit(benchmark::kMillisecond)->Iterations(2);

// A music loop read back from the clip cache, as every run after the first does.
void cachedMusicLoop(benchmark::State& state) {
    const std::string folder = std::filesystem::temp_directory_path() / "kaasu_bench_clip_cache";
    const eng::ClipCache cache(folder, eng::synthesizerVersion);
    cache.store("music_2", eng::synthesizeClip("music_2"));
    for (auto _ : state) benchmark::DoNotOptimize(cache.load("music_2")->size());
    std::filesystem::remove_all(folder);
}
BENCHMARK(cachedMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace
