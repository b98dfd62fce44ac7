#pragma once
// Timed control changes for a headless ride, one per line: `SECONDS CONTROL VALUE`
//   0.0 throttle 1
//   3.5 steer -0.6
//   9 shiftup          # shiftup and shiftdown take no value
// Controls: throttle, brake, steer, leanback, leanforward, nitro, shiftup, shiftdown. `#` starts a
// comment. A bad line is an error naming the file and its line number.
#include <string>
#include <vector>

namespace kaasu {

enum class RideControl { Throttle, Brake, Steer, LeanBack, LeanForward, Nitro, ShiftUp, ShiftDown };

struct RideEvent {
    float seconds = 0.0f;
    RideControl control = RideControl::Throttle;
    float value = 0.0f;
};

// Throws std::runtime_error("FILE: line N: ...") for a bad line; events come out sorted by time
// (stable, so equal times keep file order).
std::vector<RideEvent> parseRideScript(const std::string& text, const std::string& file);
std::vector<RideEvent> loadRideScript(const std::string& path);
// The built-in autopilot: full throttle for 15 s, then brake to a stop.
std::vector<RideEvent> autopilotScript();

}  // namespace kaasu
