// Preference reads and writes as the game does them every frame, and the end-of-frame flush.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/prefs/preferences.h"

namespace {

constexpr int kStoredKeys = 2000;  // about what a well-played save holds
constexpr int kDirtyPerFlush = 100;

// Fills p the way saved progress looks: per-bike and per-map key families.
void fill(eng::Preferences& p) {
    // The running number keeps the keys distinct although the prefix repeats after 21: i = 22
    // gives "1part22". With the floats and the two single keys below, 2002 entries are stored.
    for (int i = 0; i < kStoredKeys / 2; ++i) p.setInt(std::to_string(i % 21) + "part" + std::to_string(i), i);
    for (int i = 0; i < kStoredKeys / 2; ++i) p.setFloat("record" + std::to_string(i), static_cast<float>(i) * 0.5f);
    p.setInt("coins", 12345);
    p.setFloat("wheelierecord", 81.25f);
    // Leaves nothing pending, so the first timed flush in BM_Flush100Dirty carries only its own
    // changes.
    p.flush();
}

void BM_GetIntHit(benchmark::State& state) {
    eng::Preferences p;
    p.openInMemory();
    fill(p);
    for (auto _ : state) benchmark::DoNotOptimize(p.getInt("coins"));
}
BENCHMARK(BM_GetIntHit);

void BM_GetFloatHit(benchmark::State& state) {
    eng::Preferences p;
    p.openInMemory();
    fill(p);
    for (auto _ : state) benchmark::DoNotOptimize(p.getFloat("wheelierecord"));
}
BENCHMARK(BM_GetFloatHit);

void BM_GetIntMiss(benchmark::State& state) {
    eng::Preferences p;
    p.openInMemory();
    fill(p);
    // fill() never makes this key, so the lookup fails and the fallback is used.
    for (auto _ : state) benchmark::DoNotOptimize(p.getInt("nosuchkey", 7));
}
BENCHMARK(BM_GetIntMiss);

// The coin counter: read, change, write back, as a reward does.
void BM_SetInt(benchmark::State& state) {
    eng::Preferences p;
    p.openInMemory();
    fill(p);
    int coins = 0;
    // The value rises each time, so no write repeats the stored one. Nothing is flushed here.
    for (auto _ : state) p.setInt("coins", ++coins);
    benchmark::DoNotOptimize(p.getInt("coins"));
}
BENCHMARK(BM_SetInt);

void BM_Flush100Dirty(benchmark::State& state) {
    // The process id keeps runs going on at the same time out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kaasu-bench-prefs-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        // The inner block ends the life of p before the directory is removed below.
        eng::Preferences p;
        if (!p.open((dir / "prefs.db").string())) {
            // SkipWithError only marks the run as failed, so the return is needed to leave before
            // the loop.
            state.SkipWithError("cannot open the preferences file");
            return;
        }
        fill(p);
        std::vector<std::string> keys;
        // Every seventh record, "record0" to "record693". All of them were stored by fill(), so
        // the flush updates existing keys and adds none.
        for (int i = 0; i < kDirtyPerFlush; ++i) keys.push_back("record" + std::to_string(i * 7));
        float value = 0.0f;
        for (auto _ : state) {
            state.PauseTiming();
            // A new value each round makes all 100 keys really change. The writes are off the
            // clock, so only the flush is timed.
            value += 1.0f;
            for (const std::string& key : keys) p.setFloat(key, value);
            state.ResumeTiming();
            p.flush();
        }
        state.SetItemsProcessed(state.iterations() * kDirtyPerFlush);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Flush100Dirty)->Unit(benchmark::kMicrosecond);

}  // namespace
