/*
 * Reads timed input events from JSON text and builds a script sorted by time. The text is either
 * one array or one object per line, and both forms pass through readEvent, which settles an
 * event's kind before reading the members that belong to it. The whole list is then sorted and
 * checked for impossible finger sequences, and the script is filled only after that. Errors go to
 * failAt with the place in the text, and the code after such a call relies on it not returning.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/input/input_names.h"
#include "engine/input/json_check.h"
#include "engine/input/touch_tracker.h"

namespace eng {
namespace {

using nlohmann::json;

// Sorting separates an event from its position in the text, so the place travels with it for
// checkTouchOrder to report.
struct Placed {
    ScriptEvent event;
    JsonPlace place;
};

constexpr std::string_view kKinds = "expected exactly one of \"key\", \"touch\", \"accel\" or \"button\"";

ScriptEvent::Kind kindOf(const json& entry, const JsonPlace& place) {
    constexpr std::pair<std::string_view, ScriptEvent::Kind> kinds[] = {
        {"key", ScriptEvent::Kind::Key},
        {"touch", ScriptEvent::Kind::Touch},
        {"accel", ScriptEvent::Kind::Accel},
        {"button", ScriptEvent::Kind::Button},
    };
    // All kinds are counted instead of stopping at the first, so an entry with both "key" and
    // "touch" gives 2 and fails just as one with none does.
    int found = 0;
    ScriptEvent::Kind kind = ScriptEvent::Kind::Key;
    for (const auto& [name, k] : kinds) {
        if (entry.contains(name)) {
            ++found;
            kind = k;
        }
    }
    if (found != 1) failAt(place, kKinds);
    return kind;
}

void readTouch(const json& entry, const JsonPlace& place, ScriptEvent& e) {
    const json& id = expectMember(entry, place, "touch");
    // The type is tested first, so get is called only on an integer. The upper limit matters
    // beyond this function: checkTouchOrder uses the id as an index into an array of maxTouches.
    if (!id.is_number_integer() || id.get<long long>() < 0 || id.get<long long>() >= TouchTracker::maxTouches)
        failAt(place.member("touch"), "expected a finger id from 0 to " +
                                          std::to_string(TouchTracker::maxTouches - 1) + "; got " +
                                          describeJson(id));
    e.touch = id.get<int>();

    const std::string phase = expectString(entry, place, "phase");
    const auto parsed = touchPhaseFromName(phase);
    // A finger that stays still needs no event, so "stationary" is refused although it may be a
    // known phase name.
    if (!parsed || *parsed == TouchPhase::Stationary)
        failAt(place.member("phase"), "expected began, moved, ended or canceled; got \"" + phase + "\"");
    e.phase = *parsed;

    const bool lifting = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
    const bool hasX = entry.contains("x");
    const bool hasY = entry.contains("y");
    // Only a lifting finger may leave out its position; hasPosition then stays false and setTouch
    // keeps the last one.
    if (lifting && !hasX && !hasY) return;
    // A began or moved event with neither coordinate passes this test and is left to expectNumber
    // below.
    if (hasX != hasY) failAt(place, std::string("expected both \"x\" and \"y\"; \"") + (hasX ? "y" : "x") + "\" is missing");
    e.hasPosition = true;
    e.position = Vec2(static_cast<float>(expectNumber(entry, place, "x")),
                      static_cast<float>(expectNumber(entry, place, "y")));
}

void readAccel(const json& entry, const JsonPlace& place, ScriptEvent& e) {
    const json& v = expectMember(entry, place, "accel");
    // null ends the override, which is different from [0, 0, 0], an override that reads as no
    // gravity at all.
    if (v.is_null()) {
        e.releaseAccel = true;
        return;
    }
    const auto isNumber = [](const json& n) { return n.is_number() && std::isfinite(n.get<double>()); };
    if (!v.is_array() || v.size() != 3 || !std::all_of(v.begin(), v.end(), isNumber))
        failAt(place.member("accel"), "expected [x, y, z] in g, or null; got " + describeJson(v));
    e.accel = Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

ScriptEvent readEvent(const json& raw, const JsonPlace& place) {
    // Tested before kindOf, because contains() is false for anything but an object and the error
    // would then complain about a missing kind.
    if (!raw.is_object()) failAt(place, "expected an event object; got " + describeJson(raw));
    ScriptEvent e;
    e.kind = kindOf(raw, place);
    // The allowed members depend on the kind, so this check needs its own switch ahead of the one
    // that reads the values.
    switch (e.kind) {
        case ScriptEvent::Kind::Key: expectObject(raw, place, {"t", "key", "down"}); break;
        case ScriptEvent::Kind::Touch: expectObject(raw, place, {"t", "touch", "phase", "x", "y"}); break;
        case ScriptEvent::Kind::Accel: expectObject(raw, place, {"t", "accel"}); break;
        case ScriptEvent::Kind::Button: expectObject(raw, place, {"t", "button", "down"}); break;
    }

    e.t = expectNumber(raw, place, "t");
    if (e.t < 0.0) failAt(place.member("t"), "expected a time of 0 or more seconds; got " + describeJson(raw["t"]));

    switch (e.kind) {
        case ScriptEvent::Kind::Key: {
            const std::string name = expectString(raw, place, "key");
            const auto key = keyFromName(name);
            if (!key) failAt(place.member("key"), "expected a key name such as Up, Space, LeftShift or W; got \"" + name + "\"");
            e.key = *key;
            e.down = expectBool(raw, place, "down");
            break;
        }
        case ScriptEvent::Kind::Touch:
            readTouch(raw, place, e);
            break;
        case ScriptEvent::Kind::Accel:
            readAccel(raw, place, e);
            break;
        case ScriptEvent::Kind::Button:
            e.button = expectString(raw, place, "button");
            if (e.button.empty()) failAt(place.member("button"), "expected a button name; got \"\"");
            e.down = expectBool(raw, place, "down");
            break;
    }
    return e;
}

// A finger has to begin before it moves or lifts, and lift before it begins again.
void checkTouchOrder(const std::vector<Placed>& events) {
    // All fingers start up. The list is already sorted, so the order checked is the order of play,
    // which may differ from the order in the text.
    std::array<bool, TouchTracker::maxTouches> down{};
    for (const Placed& p : events) {
        if (p.event.kind != ScriptEvent::Kind::Touch) continue;
        bool& isDown = down[static_cast<std::size_t>(p.event.touch)];
        const std::string finger = "touch " + std::to_string(p.event.touch);
        if (p.event.phase == TouchPhase::Began) {
            if (isDown) failAt(p.place.member("phase"), finger + " is already down; expected moved, ended or canceled");
            isDown = true;
        } else {
            if (!isDown) failAt(p.place.member("phase"), finger + " is not down; expected began first");
            // Ended and canceled both free the finger for another began. A finger still down after
            // the last event is accepted.
            if (p.event.phase != TouchPhase::Moved) isDown = false;
        }
    }
}

// '\r' counts as blank, so an empty line with Windows line endings is skipped too. '#' starts a
// comment only as the first visible character; after an event it goes to the JSON parser with the
// rest of the line.
bool blankOrComment(std::string_view line) {
    const auto first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos || line[first] == '#';
}

}  // namespace

InputScript InputScript::parse(std::string_view text, std::string_view fileName) {
    std::vector<Placed> placed;
    const auto first = text.find_first_not_of(" \t\r\n");
    // The first visible character picks the form. Comments are not skipped here, so a text that
    // opens with '#' is read line by line, and an empty text gives a script without events.
    if (first != std::string_view::npos && text[first] == '[') {
        const JsonPlace root{fileName, {}, {}};
        const json doc = parseJson(text, root);
        for (std::size_t i = 0; i < doc.size(); ++i) {
            const JsonPlace place = root.index(i);
            placed.push_back(Placed{readEvent(doc[i], place), place});
        }
    } else {
        std::size_t lineNumber = 0;
        std::size_t start = 0;
        while (start < text.size()) {
            // find returns npos, the largest size_t, when the last line has no newline; min turns
            // that into the end of the text.
            const std::size_t end = std::min(text.find('\n', start), text.size());
            const std::string_view line = text.substr(start, end - start);
            // Counted before blank lines and comments are skipped, so the number in an error
            // matches the file.
            ++lineNumber;
            start = end + 1;
            if (blankOrComment(line)) continue;
            const JsonPlace place{fileName, "line " + std::to_string(lineNumber), {}};
            placed.push_back(Placed{readEvent(parseJson(line, place), place), place});
        }
    }

    // The sort has to be stable: a began and an ended at the same t keep their written order,
    // whereas a plain sort could swap them and make checkTouchOrder refuse a good script.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.event.t < b.event.t; });
    checkTouchOrder(placed);

    InputScript script;
    script.fileName_ = std::string(fileName);
    script.events_.reserve(placed.size());
    for (Placed& p : placed) script.events_.push_back(std::move(p.event));
    return script;
}

// The path doubles as the file name shown in error places.
InputScript InputScript::load(const std::string& path) { return parse(readTextFile(path), path); }

}  // namespace eng
