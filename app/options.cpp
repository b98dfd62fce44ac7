/*
 * Turns the command line into an Options value, or into one error message for the first problem
 * met. parseOptions walks the arguments once, using the small parsers for numbers, points and
 * preferences, and then checks the rules that join several options. Those checks come after the
 * walk so that options can stand in any order. Files and folders are examined here too, before a
 * run starts, but nothing is created or written.
 */
#include "app/options.h"

#include "engine/services/service_settings.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>

#include <unistd.h>

namespace kaasu {
namespace {

// The whole text must be a number within lo and hi, both included. "12x" fails because parsing
// stops before the end, and "+5" fails because from_chars takes no plus sign. On failure out keeps
// its old value.
bool parseInt(const std::string& s, long long lo, long long hi, long long& out) {
    long long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool parseSeconds(const std::string& s, float& out) {
    float v = 0.0f;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars accepts "inf" and "nan", hence the isfinite test. Zero is refused as well, which
    // lets parseOptions read a value of 0 or less as "not given".
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v) || v <= 0.0f || v > 86400.0f) return false;
    out = v;
    return true;
}

// Checks only the shape, an optional sign and then digits, so the caller must still check the
// size. An empty text or a lone sign gives false.
bool isWholeNumber(const std::string& s) {
    std::size_t i = s[0] == '-' || s[0] == '+' ? 1 : 0;
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// "X,Z": two finite numbers.
bool parsePoint(const std::string& s, float& x, float& z) {
    // The split is at the first comma: "3,-4.5" gives 3 and -4.5, while "1,2,3" fails because the
    // second number stops before the end. Spaces are not skipped, so "1, 2" fails too. x or z may
    // already be changed when the result is false.
    const auto comma = s.find(',');
    if (comma == std::string::npos) return false;
    const char* end = s.data() + s.size();
    auto [p1, e1] = std::from_chars(s.data(), s.data() + comma, x);
    auto [p2, e2] = std::from_chars(s.data() + comma + 1, end, z);
    return e1 == std::errc() && p1 == s.data() + comma && e2 == std::errc() && p2 == end && std::isfinite(x) &&
           std::isfinite(z);
}

// A file the run writes at its end must be writable from the start, so that a ride is never run
// (and its progress saved) only to fail there.
std::string outputFileProblem(const std::string& flag, const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(path).parent_path();
    if (!dir.empty() && !fs::is_directory(dir)) return flag + ": no folder " + dir.string();
    if (fs::is_directory(path)) return flag + ": " + path + " is a folder";
    // A bare file name has no parent path and belongs to the current folder.
    const std::string folder = dir.empty() ? "." : dir.string();
    // Making a new file in a folder takes both write and search permission on it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return flag + ": cannot write in folder " + folder;
    std::error_code ec;
    // symlink_status looks at the link itself, so an existing symbolic link is refused even if it
    // leads to a regular file. A path that does not exist yet passes.
    const auto st = fs::symlink_status(path, ec);
    if (fs::exists(st) && (!fs::is_regular_file(st) || ::access(path.c_str(), W_OK) != 0))
        return flag + ": cannot write " + path;
    return {};
}

}  // namespace

// The form of the value decides its type: "2" is stored as an int, "2.0" as a float and "two" as
// text. The key ends at the first equals sign, so "a=b=c" sets a to "b=c", and "a=" sets it to an
// empty text.
std::string parsePrefSetting(const std::string& text, PrefSetting& out) {
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return "--set needs KEY=VALUE, got \"" + text + "\"";
    out.key = text.substr(0, eq);
    const std::string v = text.substr(eq + 1);
    out.value = eng::PrefValue{};
    if (!v.empty() && isWholeNumber(v)) {
        long long n = 0;
        // from_chars rejects a leading plus sign, so it is stepped over; a minus sign is left for
        // it to read.
        const char* first = v.data() + (v[0] == '+' ? 1 : 0);
        auto [p, ec] = std::from_chars(first, v.data() + v.size(), n);
        // Parsing into a long long lets 3000000000 be read and then refused by the int limits.
        // Still longer numbers fail through ec. Either way the result is an error, not a silent
        // change to text.
        if (ec != std::errc() || p != v.data() + v.size() || n < std::numeric_limits<int>::min() ||
            n > std::numeric_limits<int>::max())
            return "--set " + out.key + ": " + v + " is outside the whole numbers a preference holds";
        out.value.type = eng::PrefType::Int;
        out.value.i = static_cast<int>(n);
        return {};
    }
    // This test keeps "inf" and "nan" as text, since neither has a dot or an e. Words such as
    // "level" do get in, fail to parse and fall through to the string case.
    if (v.find_first_of(".eE") != std::string::npos) {
        float f = 0.0f;
        const char* first = v.data() + (!v.empty() && v[0] == '+' ? 1 : 0);
        auto [p, ec] = std::from_chars(first, v.data() + v.size(), f);
        // The number must fill the whole value: "1e3" becomes 1000.0, but "1.5.2" stops at the
        // second dot and is kept as text.
        if (ec == std::errc() && p == v.data() + v.size() && first != p) {
            if (!std::isfinite(f)) return "--set " + out.key + ": " + v + " is not a finite number";
            out.value.type = eng::PrefType::Float;
            out.value.f = f;
            return {};
        }
        // A value such as 1e99 has the form of a float but does not fit one, so it is reported and
        // not stored as text.
        if (ec == std::errc::result_out_of_range) return "--set " + out.key + ": " + v + " is not a finite number";
    }
    out.value.type = eng::PrefType::String;
    out.value.s = v;
    return {};
}

// The limits and defaults in this text are written by hand. The bike range 0-20, for one, must be
// changed together with its check in parseOptions.
std::string usageText() {
    return "usage: kaasu [options]\n"
           "  (no options)          open a 1280x720 window at the garage\n"
           "  --headless            run without a display; needs --seconds\n"
           "  --seconds S           run S seconds of game time, then exit\n"
           "  --scene N|NAME        start in scene N (0 garage, 1 riding, 2-4 the other maps) or by name (testmap, kyyti)\n"
           "  --map N --bike B      start a ride on map N with bike B (0-20)\n"
           "  --autopilot           ride a built-in script of throttle, wheelies and turns\n"
           "  --input FILE          play scripted input from FILE\n"
           "  --prefs PATH          keep saved progress in PATH instead of the user's data folder\n"
           "  --report              print a JSON report of the run on stdout\n"
           "  --screenshot PNG      save the last frame as a PNG (with --seconds)\n"
           "  --record-audio WAV    write all the sound of a headless run to WAV (16-bit stereo, 44100 Hz)\n"
           "  --set KEY=VALUE       write a saved preference before the start (2 int, 2.0 float, else text)\n"
           "  --count NAME          the report counts the active objects named NAME\n"
           "  --service KEY=VALUE   make an online stand-in slow or failing (backend.latency=S, backend.fail=OP,\n"
           "                        backend.path=FILE, backend.seed=FILE, ads.fill=0, ads.fail=load|show,\n"
           "                        ads.skip=1, ads.watch=S, signin.fail=1, app.today=YYYY-MM-DD)\n"
           "  --seed N              seed of the random source (default 1)\n"
           "  --nav-probe X,Z       a probe car drives on the navigation mesh from the spawn to (X, 0, Z)\n"
           "  --width W --height H  window size; --fullscreen\n"
           "  --bake-nav DIR        bake the navigation tiles of the game's towns into DIR and exit\n"
           "  --version, --help\n";
}

// When error is set, options holds only what was read up to that point, so a caller must test
// error first. For an option that holds one value the last use wins, while --set, --count and
// --service add to their lists.
ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    auto fail = [&](std::string msg) {
        r.error = std::move(msg);
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the loop does not read it again as an
        // option. An argument starting with "--" counts as a missing value, as in "--seconds
        // --report"; a single dash is allowed, so "-5,3" works as a point.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--report") o.report = true;
        else if (a == "--autopilot") o.autopilot = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--seconds") {
            if (!value(v) || !parseSeconds(v, o.seconds)) return fail("--seconds needs a number of seconds above 0");
        } else if (a == "--scene") {
            // Kept as text, because numbers and names are resolved by the scene manager, which
            // does not exist until runGame makes it.
            if (!value(o.scene)) return fail("--scene needs a scene number or name");
        } else if (a == "--map") {
            if (!value(v) || !parseInt(v, 0, 100000, n)) return fail("--map needs a map number");
            o.map = static_cast<int>(n);
        } else if (a == "--bike") {
            if (!value(v) || !parseInt(v, 0, 20, n)) return fail("--bike needs a bike number from 0 to 20");
            o.bike = static_cast<int>(n);
        } else if (a == "--width" || a == "--height") {
            if (!value(v) || !parseInt(v, 160, 16384, n)) return fail(a + " needs a size in pixels");
            (a == "--width" ? o.width : o.height) = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!value(v) || !parseInt(v, 0, 1LL << 62, n)) return fail("--seed needs a whole number");
            // The lower bound of 0 keeps this cast from changing the value.
            o.seed = static_cast<unsigned long long>(n);
        } else if (a == "--prefs") {
            if (!value(o.prefsPath)) return fail("--prefs needs a file path");
        } else if (a == "--input") {
            if (!value(o.inputPath)) return fail("--input needs a file path");
            if (!std::filesystem::is_regular_file(o.inputPath)) return fail("--input: cannot read " + o.inputPath);
        } else if (a == "--screenshot") {
            if (!value(o.screenshotPath)) return fail("--screenshot needs a PNG path");
        } else if (a == "--set") {
            if (!value(v)) return fail("--set needs KEY=VALUE");
            PrefSetting setting;
            if (std::string error = parsePrefSetting(v, setting); !error.empty()) return fail(error);
            // Command-line order is kept, and runGame writes the settings in that order.
            o.sets.push_back(std::move(setting));
        } else if (a == "--count") {
            if (!value(v) || v.empty()) return fail("--count needs an object name");
            o.counts.push_back(v);
        } else if (a == "--nav-probe") {
            if (!value(v) || !parsePoint(v, o.navProbeX, o.navProbeZ)) return fail("--nav-probe needs a point X,Z");
            // A flag of its own is needed because 0,0 is a valid target.
            o.navProbe = true;
        } else if (a == "--bake-nav") {
            if (!value(o.bakeNavFolder) || o.bakeNavFolder.empty()) return fail("--bake-nav needs a folder");
        } else if (a == "--record-audio") {
            if (!value(o.recordAudioPath)) return fail("--record-audio needs a WAV path");
        } else if (a == "--service") {
            if (!value(v)) return fail("--service needs KEY=VALUE");
            // A throwaway copy that only tests the setting. The text itself is stored, and runGame
            // passes it on to the real services.
            eng::ServiceSettings check;
            if (std::string error = eng::applyServiceOverride(v, check); !error.empty()) return fail(error);
            o.services.push_back(v);
        } else {
            return fail("unknown option " + a);
        }
    }
    // Leaving here lets "--headless --help" show the help although --seconds is missing.
    if (o.help || o.version) return r;
    if (o.headless && o.seconds <= 0.0f) return fail("--headless needs --seconds");
    if (!o.screenshotPath.empty() && o.seconds <= 0.0f) return fail("--screenshot needs --seconds");
    if (!o.recordAudioPath.empty()) {
        if (!o.headless) return fail("--record-audio needs --headless");
        // Tested last, so a missing --headless is reported before any trouble with the path.
        if (std::string error = outputFileProblem("--record-audio", o.recordAudioPath); !error.empty()) return fail(error);
    }
    if (!o.screenshotPath.empty())
        if (std::string error = outputFileProblem("--screenshot", o.screenshotPath); !error.empty()) return fail(error);
    // A map alone gets bike 0. A bike alone is left without a map, which chooseStart turns into a
    // ride on the test map.
    if ((o.map >= 0) != (o.bike >= 0) && o.map >= 0 && o.bike < 0) o.bike = 0;
    if (!o.prefsPath.empty()) {
        const auto dir = std::filesystem::path(o.prefsPath).parent_path();
        // Only the folder has to exist; the file itself may be missing.
        if (!dir.empty() && !std::filesystem::is_directory(dir))
            return fail("--prefs: no folder " + dir.string());
        if (std::filesystem::is_directory(o.prefsPath)) return fail("--prefs: " + o.prefsPath + " is a folder");
    }
    return r;
}

}  // namespace kaasu
