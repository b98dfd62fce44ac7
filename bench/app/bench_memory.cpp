// Resident memory of a long headless ride: the peak of 600 s of map 1 must stay within 10 % of the
// peak of 60 s (each ride in a fresh process), so nothing queued per frame (render lists, overlay quads, popups) piles up. Slow by
// design (a ten-minute ride at headless speed); `make bench` runs it with the others.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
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

// Rides the town for `seconds` in a child process of its own (so each ride starts from nothing)
// and gives its peak resident memory in MB, or a negative number when the ride failed.
double rideTownPeakMb(float seconds, const std::string& prefs) {
    int fds[2];
    if (::pipe(fds) != 0) return -1.0;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        kaasu::Options o;
        o.headless = true;
        o.map = 1;
        o.bike = 0;
        o.seconds = seconds;
        o.prefsPath = prefs;
        o.autopilot = true;   // full throttle, then the brake: popups, skid marks, the dashboard
        const double peak = kaasu::runGame(o) == 0 ? peakResidentMb() : -1.0;
        [[maybe_unused]] const auto written = ::write(fds[1], &peak, sizeof peak);
        ::_exit(0);
    }
    ::close(fds[1]);
    double peak = -1.0;
    if (::read(fds[0], &peak, sizeof peak) != sizeof peak) peak = -1.0;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return peak;
}

void BM_LongHeadlessRideHoldsSteadyMemory(benchmark::State& state) {
    eng::setLogShownFrom(eng::LogLevel::Error);
    const std::string prefs =
        (std::filesystem::temp_directory_path() / ("kaasu-soak-" + std::to_string(::getpid()) + ".db")).string();
    for (auto _ : state) {
        const double after60 = rideTownPeakMb(60.0f, prefs);
        const double after600 = rideTownPeakMb(600.0f, prefs);
        if (after60 <= 0.0 || after600 <= 0.0) {
            state.SkipWithError("a ride failed");
            break;
        }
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
