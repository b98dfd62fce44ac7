/*
 * Turns the text of a ride script into a time-ordered list of events. Each line is split into
 * words, the first read as a time and the second looked up in a table, whose row decides which
 * words may follow and which event fields they fill. The first bad line throws with the file name
 * and line number, so a caller gets the complete script or nothing. Events are sorted only after
 * all lines are read, so lines may be written out of time order. The file loader and the built-in
 * autopilot go through the same parser.
 */
#include "app/ride_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/input/input_names.h"

namespace kaasu {

namespace {

// The shape of the words after the control; the switch in parseRideScript has one case for each.
enum class Args { None, Value, Name, NameValue, Point, Key, Send };

struct LineKind {
    const char* word;
    RideControl control;
    Args args;
};
// A new control needs a row here and its word in kindList, which is kept by hand and feeds the
// "unknown control" message.
constexpr LineKind lineKinds[] = {
    {"throttle", RideControl::Throttle, Args::Value},       {"brake", RideControl::Brake, Args::Value},
    {"steer", RideControl::Steer, Args::Value},             {"leanback", RideControl::LeanBack, Args::Value},
    {"leanforward", RideControl::LeanForward, Args::Value}, {"nitro", RideControl::Nitro, Args::Value},
    {"shiftup", RideControl::ShiftUp, Args::None},          {"shiftdown", RideControl::ShiftDown, Args::None},
    {"press", RideControl::Press, Args::Name},              {"tap", RideControl::Tap, Args::Point},
    {"key", RideControl::Key, Args::Key},                   {"slide", RideControl::Slide, Args::NameValue},
    {"send", RideControl::Send, Args::Send},                {"warp", RideControl::Warp, Args::Name},
};
constexpr const char* kindList =
    "throttle, brake, steer, leanback, leanforward, nitro, shiftup, shiftdown, press, tap, key, slide, send, warp";

// Being [[noreturn]] matters to the callers: they go on to use a closing quote or table row that
// this throw guarantees was found.
[[noreturn]] void failAt(const std::string& file, int line, const std::string& what) {
    throw std::runtime_error(file + ": line " + std::to_string(line) + ": " + what);
}

// Splits a line into words; a word in double quotes may hold spaces, and `#` outside quotes
// ends the line.
std::vector<std::string> splitWords(const std::string& line, const std::string& file, int number) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // There is no escape character, so the next quote always closes the name. `"Main
            // Camera"` becomes one word without its quotes, and later code cannot tell it was
            // quoted.
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) failAt(file, number, "a quoted name has no closing \"");
            words.push_back(line.substr(i + 1, close - i - 1));
            if (words.back().empty()) failAt(file, number, "expected a name between the quotes");
            i = close + 1;
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
                failAt(file, number, "expected a space after the quoted name");
        } else {
            // A `#` directly after a word ends it too: `throttle#x` yields `throttle`, and the
            // next pass stops at the comment.
            const std::size_t end = line.find_first_of(" \t\r#\"", i);
            words.push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
            i = end == std::string::npos ? line.size() : end;
            if (i < line.size() && line[i] == '"') failAt(file, number, "a quote inside a name");
        }
    }
    return words;
}

// Accepts an optional minus and at least one digit, so a lone "-" is not a number. Range is not
// checked here.
bool isWhole(const std::string& s) {
    std::size_t i = s[0] == '-' ? 1 : 0;
    if (i >= s.size()) return false;
    return std::all_of(s.begin() + static_cast<std::ptrdiff_t>(i), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Picks the type from the spelling: "5" is an int, "1.5" and "1e3" are floats, the rest strings. A
// whole number too big for int has no point or exponent, so it stays a string instead of being
// rounded to a float.
eng::Value argumentOf(const std::string& text) {
    if (isWhole(text)) {
        int i = 0;
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), i);
        if (ec == std::errc() && p == text.data() + text.size()) return eng::Value(i);
    }
    float f = 0.0f;
    if (text.find_first_of(".eE") != std::string::npos && parseScriptNumber(text, f)) return eng::Value(f);
    return eng::Value(text);
}

}  // namespace

// The whole text must be one finite number, so "1.5x" and "+1" fail. `out` is written only on
// success, which lets callers keep their default.
bool parseScriptNumber(const std::string& text, float& out) {
    if (text.empty()) return false;
    // from_chars in general format reads no hex; inf and nan are refused below.
    float v = 0.0f;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::vector<RideEvent> parseRideScript(const std::string& text, const std::string& file) {
    std::vector<RideEvent> events;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Tested on the raw line before splitting, so a NUL inside a comment is refused as well.
        if (line.find('\0') != std::string::npos) failAt(file, number, "the line holds a NUL byte");
        const std::vector<std::string> words = splitWords(line, file, number);
        if (words.empty()) continue;   // blank or comment
        auto fail = [&](const std::string& what) { failAt(file, number, what); };
        RideEvent e;
        e.line = number;
        if (!parseScriptNumber(words[0], e.seconds) || e.seconds < 0.0f)
            fail("expected a time in seconds, got \"" + words[0] + "\"");
        if (words.size() < 2) fail("expected a control after the time");
        const std::string& word = words[1];
        const LineKind* found = nullptr;
        for (const auto& k : lineKinds)
            if (word == k.word) found = &k;
        if (!found) fail("unknown control \"" + word + "\" (" + kindList + ")");
        e.control = found->control;
        std::size_t next = 2;
        // Hands out the next unread word and moves past it; `what` completes the message when the
        // line is too short. The reference stays valid because `words` is not changed after
        // splitting.
        auto take = [&](const char* what) -> const std::string& {
            if (next >= words.size()) fail(word + " needs " + what);
            return words[next++];
        };
        auto number2 = [&](const char* what, float& out) {
            const std::string& t = take(what);
            if (!parseScriptNumber(t, out)) fail("expected a number, got \"" + t + "\"");
        };
        switch (found->args) {
            case Args::None: break;
            case Args::Value: {
                number2("a value", e.value);
                // Only steer has a negative side. RideDriver::control later treats the on/off
                // controls as on above 0.5, so `throttle 0.5` passes here but counts as released.
                const float lo = e.control == RideControl::Steer ? -1.0f : 0.0f;
                if (e.value < lo || e.value > 1.0f)
                    fail(word + " takes a value from " + (lo < 0 ? "-1" : "0") + " to 1");
                break;
            }
            case Args::Name:
                e.name = take("an object name");
                // warp alone: an optional distance back from the object along its heading
                if (e.control == RideControl::Warp && next < words.size()) number2("a distance in metres", e.value);
                break;
            case Args::NameValue:
                e.name = take("a slider name");
                number2("a value", e.value);
                break;
            case Args::Point:
                // The x coordinate travels in `value`, the field that holds the amount for other
                // controls.
                number2("x and y in pixels", e.value);
                number2("x and y in pixels", e.y);
                break;
            case Args::Key: {
                const std::string& k = take("a key name");
                const auto key = eng::keyFromName(k);
                if (!key) fail("unknown key \"" + k + "\" (key names such as Up, Space, LeftShift, Escape, W)");
                e.key = *key;
                break;
            }
            case Args::Send:
                e.name = take("an object name and an operation");
                e.operation = take("an operation after the object name");
                if (next < words.size()) e.argument = argumentOf(words[next++]);
                break;
        }
        // Catches surplus words for every shape: `3 shiftup 1` fails on "1" rather than silently
        // dropping it.
        if (next < words.size()) fail("unexpected \"" + words[next] + "\" at the end of the line");
        events.push_back(std::move(e));
    }
    // Stability keeps lines with equal times in file order, so a release written before a press at
    // the same second is still handed on first.
    std::stable_sort(events.begin(), events.end(),
                     [](const RideEvent& a, const RideEvent& b) { return a.seconds < b.seconds; });
    return events;
}

std::vector<RideEvent> loadRideScript(const std::string& path) {
    // Binary mode leaves carriage returns in the text; splitWords skips them as blanks.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return parseRideScript(ss.str(), path);
}

// Full throttle for 15 seconds, then the brake, which is never released. Both lines at 15 rely on
// the stable sort to let go of the throttle first.
std::vector<RideEvent> autopilotScript() {
    return parseRideScript("0 throttle 1\n15 throttle 0\n15 brake 1\n", "autopilot");
}

}  // namespace kaasu
