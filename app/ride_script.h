#pragma once
// The timed lines of a headless run's input script, one per line: `SECONDS WHAT [ARGUMENTS]`
//   0.0 throttle 1             ride controls: throttle, brake, leanback, leanforward, nitro 0..1,
//   3.5 steer -0.6             steer -1..1, shiftup and shiftdown without a value
//   1 press ridebutton         a touch on the on-screen button or toggle of that name
//   1.2 tap 640 360            a touch at window pixel x, y (top left origin)
//   2 key Escape               a key press and release through the binding table
//   2.5 slide volume 0.3       a slider set as a drag would
//   3 send Player kaatuunytt   a by-name message (with a number or text argument)
//   5 warp spawnplace          the ride bike put at rest at an object
//   5 warp crate1 8            ... or 8 m behind it along its heading, facing it
// Names are one word, brackets included ("brokenwood(Clone)"); a name with spaces is written in
// double quotes ("current wheelie"). `#` outside quotes starts a comment. Times are seconds of run
// time, decimal with an optional exponent. A bad line is an error naming the file and its line.
#include <SDL2/SDL_keycode.h>

#include <string>
#include <vector>

#include "engine/core/value.h"

namespace kaasu {

enum class RideControl {
    Throttle, Brake, Steer, LeanBack, LeanForward, Nitro, ShiftUp, ShiftDown,   // the bike
    Press, Tap, Key, Slide, Send, Warp,                                        // the scene
};

struct RideEvent {
    float seconds = 0.0f;
    RideControl control = RideControl::Throttle;
    float value = 0.0f;        // ride controls, slide; tap: x; warp: metres back
    float y = 0.0f;            // tap
    std::string name;          // press, slide, send, warp: the object's name
    std::string operation;     // send
    eng::Value argument;       // send: a whole number is an int, a decimal a float, else text
    SDL_Keycode key = SDLK_UNKNOWN;
    int line = 0;              // where it was written, for errors found while running
};

// Reads a number the one way the script writes numbers: decimal, optional sign, point and
// exponent; no hex, no inf or nan.
bool parseScriptNumber(const std::string& text, float& out);

// Throws std::runtime_error("FILE: line N: ...") for a bad line; events come out sorted by time
// (stable, so equal times keep file order).
std::vector<RideEvent> parseRideScript(const std::string& text, const std::string& file);
std::vector<RideEvent> loadRideScript(const std::string& path);
// The built-in autopilot: full throttle for 15 s, then brake to a stop.
std::vector<RideEvent> autopilotScript();

}  // namespace kaasu
