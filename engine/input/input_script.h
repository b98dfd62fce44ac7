#pragma once
// Timed input for tests and headless runs, played against the world's unscaled time.
//
// A script is either a JSON array of events or one event per line (JSON lines; blank lines and
// lines starting with '#' are skipped). Each event has a time "t" in seconds and one of:
//   {"t": 1.5, "key": "Up", "down": true}                           a key (names: input_names.h)
//   {"t": 2, "touch": 0, "phase": "began", "x": 100, "y": 200}      a finger (ids 0..9); pixels,
//        origin bottom-left; phases began, moved, ended, canceled; ended and canceled may omit
//        x and y (the finger lifts where it was)
//   {"t": 3, "accel": [0.3, -0.7, -0.7]}                            holds the accelerometer
//   {"t": 3.5, "accel": null}                                       lets it go again
//   {"t": 4, "button": "throttle", "down": true}                    a named on-screen button
// Events play in time order (equal times in file order). A bad file throws ContentError naming
// the file, the line (JSON lines) or entry (array), and what was expected.
#include <SDL2/SDL_keycode.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/touch.h"

namespace eng {

struct ScriptEvent {
    enum class Kind { Key, Touch, Accel, Button };
    double t = 0.0;                 // seconds of unscaled time from the script's start
    Kind kind = Kind::Key;
    bool down = false;              // Key, Button
    SDL_Keycode key = SDLK_UNKNOWN;
    int touch = 0;                  // finger id
    TouchPhase phase = TouchPhase::Began;
    bool hasPosition = false;
    Vec2 position{0.0f, 0.0f};
    bool releaseAccel = false;      // "accel": null
    Vec3 accel{0.0f, 0.0f, 0.0f};
    std::string button;
};

class InputScript {
public:
    static InputScript parse(std::string_view text, std::string_view fileName);
    static InputScript load(const std::string& path);   // throws ContentError

    const std::vector<ScriptEvent>& events() const { return events_; }
    const std::string& fileName() const { return fileName_; }
    double duration() const { return events_.empty() ? 0.0 : events_.back().t; }

private:
    std::vector<ScriptEvent> events_;   // time order
    std::string fileName_;
};

}  // namespace eng
