#pragma once
// Command-line options of the `kaasu` executable. Parsing never touches saved progress: a bad
// flag is reported before anything is opened.
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/pref_value.h"

namespace kaasu {

// One --set KEY=VALUE: a whole number is an int, a number with a point or an exponent a float,
// anything else a string.
struct PrefSetting {
    std::string key;
    eng::PrefValue value;
};

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool report = false;
    bool autopilot = false;
    bool fullscreen = false;
    std::string scene;           // number or name ("1", "testmap"); empty: the game's own first scene
    int map = -1;                // ride set-up: `maa`
    int bike = -1;               // ride set-up: `mopo`
    float seconds = 0.0f;        // 0: until the window closes (headless needs a value)
    int width = 1280;
    int height = 720;
    unsigned long long seed = 1;
    std::string prefsPath;       // empty: the default file in the user's data folder
    std::string inputPath;       // scripted input
    std::string screenshotPath;  // PNG of the last frame
    std::string recordAudioPath; // WAV of everything the mixer plays (headless)
    std::vector<PrefSetting> sets;     // written to saved progress before the first scene
    std::vector<std::string> counts;   // object names the report counts at the end
    std::vector<std::string> services; // --service KEY=VALUE overrides of the online stand-ins
    bool navProbe = false;       // a probe agent drives from the spawn to (navProbeX, 0, navProbeZ)
    float navProbeX = 0.0f;
    float navProbeZ = 0.0f;
    // --bake-nav DIR: bake the navigation tiles of every town the game ships into DIR and exit
    // (the build does this); a run with this set keeps its tiles there and nowhere else.
    std::string bakeNavFolder;
};

struct ParseResult {
    Options options;
    std::string error;           // empty when the command line is good
};

// The typed value of a --set: empty error when good.
std::string parsePrefSetting(const std::string& text, PrefSetting& out);
ParseResult parseOptions(const std::vector<std::string>& args);
std::string usageText();

}  // namespace kaasu
