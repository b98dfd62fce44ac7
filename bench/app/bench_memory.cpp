// Resident memory of a long headless ride: 600 s of map 1 must end within 10 % of the peak that
// 60 s reach, so nothing queued per frame (render lists, overlay quads, popups) piles up. Slow by
// design (a ten-minute ride at headless speed); `make bench` runs it with the others.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/game_loop.h"
#include "app/options.h"
#include "engine/core/log.h"

namespace {

// The process's peak resident set (VmHWM), in MB.
double peakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

int rideTown(float seconds, const std::string& prefs) {
    kaasu::Options o;
    o.headless = true;
    o.map = 1;
    o.bike = 0;
    o.seconds = seconds;
    o.prefsPath = prefs;
    o.autopilot = true;   // full throttle, then the brake: popups, skid marks, the dashboard
    return kaasu::runGame(o);
}

void BM_LongHeadlessRideHoldsSteadyMemory(benchmark::State& state) {
    eng::setLogShownFrom(eng::LogLevel::Error);
    const std::string prefs =
        (std::filesystem::temp_directory_path() / ("kaasu-soak-" + std::to_string(::getpid()) + ".db")).string();
    for (auto _ : state) {
        if (rideTown(60.0f, prefs) != 0) state.SkipWithError("the 60 s ride failed");
        const double after60 = peakResidentMb();
        if (rideTown(600.0f, prefs) != 0) state.SkipWithError("the 600 s ride failed");
        const double after600 = peakResidentMb();
        state.counters["peak_MB_60s"] = after60;
        state.counters["peak_MB_600s"] = after600;
        state.counters["growth_pct"] = 100.0 * (after600 - after60) / after60;
        if (after600 > after60 * 1.10) state.SkipWithError("600 s of riding grew memory more than 10 % over 60 s");
    }
    std::filesystem::remove(prefs);
    std::filesystem::remove(prefs + "-wal");
    std::filesystem::remove(prefs + "-shm");
}
BENCHMARK(BM_LongHeadlessRideHoldsSteadyMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
