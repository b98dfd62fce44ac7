/*
 * Reads ride scripts, one "time control [value]" per line, into events in time order. Scripts from
 * a file and the built-in autopilot both pass through parseRideScript, so they obey the same
 * rules. The first bad line throws with its file name and number, and no events are returned.
 * RideDriver walks the result with an index that only moves forward, so it depends on the sorting
 * done here.
 */
#include "app/ride_script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kaasu {

namespace {
struct ControlName {
    const char* name;
    RideControl control;
    // False for the shifts, which act once and have no held state to set.
    bool takesValue;
};
constexpr ControlName controlNames[] = {
    {"throttle", RideControl::Throttle, true},   {"brake", RideControl::Brake, true},
    {"steer", RideControl::Steer, true},         {"leanback", RideControl::LeanBack, true},
    {"leanforward", RideControl::LeanForward, true}, {"nitro", RideControl::Nitro, true},
    {"shiftup", RideControl::ShiftUp, false},    {"shiftdown", RideControl::ShiftDown, false},
};
}  // namespace

std::vector<RideEvent> parseRideScript(const std::string& text, const std::string& file) {
    std::vector<RideEvent> events;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Cuts the comment off before splitting into words, so "5 brake 1 # stop" is read as "5
        // brake 1". Skipped lines still count in number, which keeps error messages in step with
        // the file.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string timeText;
        if (!(words >> timeText)) continue;   // blank or comment
        auto fail = [&](const std::string& what) {
            throw std::runtime_error(file + ": line " + std::to_string(number) + ": " + what);
        };
        RideEvent e;
        std::size_t used = 0;
        try {
            e.seconds = std::stof(timeText, &used);
        } catch (const std::exception&) {
            // The word is never empty, so a count of 0 cannot match its length and the check below
            // reports the failure. That check also catches trailing text: "5s" uses one character
            // of two.
            used = 0;
        }
        if (used != timeText.size() || !std::isfinite(e.seconds) || e.seconds < 0.0f)
            fail("expected a time in seconds, got \"" + timeText + "\"");
        std::string controlText;
        if (!(words >> controlText)) fail("expected a control after the time");
        const ControlName* found = nullptr;
        for (const auto& c : controlNames)
            if (controlText == c.name) found = &c;
        if (!found)
            fail("unknown control \"" + controlText +
                 "\" (throttle, brake, steer, leanback, leanforward, nitro, shiftup, shiftdown)");
        e.control = found->control;
        std::string valueText;
        if (found->takesValue) {
            if (!(words >> valueText)) fail(controlText + " needs a value");
            try {
                e.value = std::stof(valueText, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used != valueText.size() || !std::isfinite(e.value)) fail("expected a number, got \"" + valueText + "\"");
            // Steering runs both ways from 0, the other controls from 0 to 1.
            const float lo = found->control == RideControl::Steer ? -1.0f : 0.0f;
            if (e.value < lo || e.value > 1.0f)
                fail(controlText + " takes a value from " + (lo < 0 ? "-1" : "0") + " to 1");
        }
        std::string extra;
        // This also refuses a value after a shift, as in "3 shiftup 1".
        if (words >> extra) fail("unexpected \"" + extra + "\" at the end of the line");
        events.push_back(e);
    }
    // The sort must be stable: events with equal times keep their order in the text, so of two
    // throttle lines at 15 the later one wins.
    std::stable_sort(events.begin(), events.end(),
                     [](const RideEvent& a, const RideEvent& b) { return a.seconds < b.seconds; });
    return events;
}

std::vector<RideEvent> loadRideScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    // The path goes along only to be named in error messages.
    return parseRideScript(ss.str(), path);
}

std::vector<RideEvent> autopilotScript() {
    return parseRideScript("0 throttle 1\n15 throttle 0\n15 brake 1\n", "autopilot");
}

}  // namespace kaasu
