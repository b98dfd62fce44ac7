/*
 * Builds the table that ties keys and pad buttons to named buttons and tilt directions. Both
 * loadFile and loadDesktopDefaults end in loadJson, which checks each entry and collects it in a
 * temporary table through the same bind and bindTilt that callers use. Only when the last entry
 * has passed are the two lists moved into place, so an error part-way cannot leave half a table.
 * Each change raises the version number, which Input compares to learn that its resolved button
 * slots are out of date.
 */
#include "engine/input/bindings.h"

#include <algorithm>
#include <cmath>

#include "engine/input/json_check.h"

namespace eng {
namespace {

using nlohmann::json;

// The desktop table. Button names are those of the riding scene's on-screen controls; the
// arrows (and A/D) also tilt the emulated phone, so both steering modes work from the keyboard.
// A pad rides on the triggers and the d-pad; its left stick tilts (desktop_tilt.h).
constexpr std::string_view kDesktopDefaults = R"([
  {"key": "Up", "button": "throttle"},
  {"key": "W", "button": "throttle"},
  {"key": "Down", "button": "Brake"},
  {"key": "S", "button": "Brake"},
  {"key": "Left", "button": "leanleft"},
  {"key": "A", "button": "leanleft"},
  {"key": "Right", "button": "leanright"},
  {"key": "D", "button": "leanright"},
  {"key": "Left", "tilt": -1},
  {"key": "A", "tilt": -1},
  {"key": "Right", "tilt": 1},
  {"key": "D", "tilt": 1},
  {"key": "Space", "button": "leanback"},
  {"key": "LeftCtrl", "button": "leanforward"},
  {"key": "RightCtrl", "button": "leanforward"},
  {"key": "LeftShift", "button": "nitrobutton"},
  {"key": "RightShift", "button": "nitrobutton"},
  {"key": "B", "button": "handbrake"},
  {"key": "F", "button": "frontbrake"},
  {"key": "E", "button": "gearup"},
  {"key": "Q", "button": "geardown"},
  {"key": "R", "button": "resetbike"},
  {"key": "T", "button": "stunt"},
  {"key": "0", "button": "trick0"},
  {"key": "1", "button": "trick1"},
  {"key": "2", "button": "trick2"},
  {"key": "3", "button": "trick3"},
  {"key": "4", "button": "trick4"},
  {"key": "5", "button": "trick5"},
  {"key": "I", "button": "stuntinfo"},
  {"key": "Return", "button": "stuntinfoclose"},
  {"key": "KeypadEnter", "button": "stuntinfoclose"},
  {"key": "C", "button": "cameraview"},
  {"key": "Left", "button": "previousbutton"},
  {"key": "Right", "button": "nextbutton"},
  {"pad": "RightTrigger", "button": "throttle"},
  {"pad": "LeftTrigger", "button": "Brake"},
  {"pad": "DpadLeft", "button": "leanleft"},
  {"pad": "DpadRight", "button": "leanright"},
  {"pad": "DpadLeft", "button": "previousbutton"},
  {"pad": "DpadRight", "button": "nextbutton"},
  {"pad": "DpadDown", "button": "leanback"},
  {"pad": "A", "button": "leanback"},
  {"pad": "DpadUp", "button": "leanforward"},
  {"pad": "X", "button": "nitrobutton"},
  {"pad": "B", "button": "handbrake"},
  {"pad": "RightShoulder", "button": "gearup"},
  {"pad": "LeftShoulder", "button": "geardown"},
  {"pad": "Y", "button": "stunt"},
  {"pad": "LeftStick", "button": "resetbike"},
  {"pad": "RightStick", "button": "cameraview"},
  {"pad": "Back", "button": "stuntinfo"},
  {"pad": "A", "button": "stuntinfoclose"}
])";

// Reads which input an entry names. Both name lookups can come back empty, and the paths after
// them return nothing, so this relies on failAt throwing.
InputCode readInput(const json& entry, const JsonPlace& place) {
    const bool hasKey = entry.contains("key");
    // Equal flags mean both members or neither: an entry with "key" and "pad" compares true with
    // true, an entry with none compares false with false, and both are refused.
    if (hasKey == entry.contains("pad")) failAt(place, "expected exactly one of \"key\" or \"pad\"");
    if (hasKey) {
        const std::string name = expectString(entry, place, "key");
        if (const auto key = keyFromName(name)) return InputCode::key(*key);
        failAt(place.member("key"),
               "expected a key name such as Up, Space, LeftShift or W; got \"" + name + "\"");
    }
    const std::string name = expectString(entry, place, "pad");
    if (const auto pad = padButtonFromName(name)) return InputCode::pad(*pad);
    failAt(place.member("pad"),
           "expected a pad button name such as A, DpadUp or RightTrigger; got \"" + name + "\"");
}

}  // namespace

void Bindings::bind(SDL_Keycode key, std::string_view button) { bind(InputCode::key(key), button); }
void Bindings::bind(PadButton pad, std::string_view button) { bind(InputCode::pad(pad), button); }

// The key and pad overloads end here. Only an exact repeat of input and name is dropped, without
// raising the version; Left may press both "leanleft" and "previousbutton", and names that differ
// in case count as different buttons.
void Bindings::bind(InputCode input, std::string_view button) {
    const bool known = std::any_of(buttons_.begin(), buttons_.end(), [&](const ButtonBinding& b) {
        return b.input == input && b.button == button;
    });
    if (known) return;
    buttons_.push_back(ButtonBinding{input, std::string(button)});
    ++version_;
}

void Bindings::bindTilt(SDL_Keycode key, float direction) { bindTilt(InputCode::key(key), direction); }
void Bindings::bindTilt(PadButton pad, float direction) { bindTilt(InputCode::pad(pad), direction); }

// An input has one tilt direction at most, so a second call replaces the first: Left at -1 and
// then Left at 0.5 leaves a single entry of 0.5. The range is checked by loadJson, not here;
// Input::tiltTarget clamps the sum of the held directions.
void Bindings::bindTilt(InputCode input, float direction) {
    for (TiltBinding& t : tilts_) {
        if (t.input == input) {
            t.direction = direction;
            ++version_;
            return;
        }
    }
    tilts_.push_back(TiltBinding{input, direction});
    ++version_;
}

void Bindings::clear() {
    buttons_.clear();
    tilts_.clear();
    ++version_;
}

void Bindings::loadJson(std::string_view text, std::string_view fileName) {
    const JsonPlace root{fileName, {}, {}};
    const json doc = parseJson(text, root);
    if (!doc.is_array()) failAt(root, "expected an array of bindings; got " + describeJson(doc));

    // Filled aside so that a throw below leaves the members untouched. Repeats within the file
    // follow the rules of bind and bindTilt: a repeated button entry is dropped, and the last tilt
    // for an input wins.
    Bindings loaded;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const JsonPlace place = root.index(i);
        const json& entry = expectObject(doc[i], place, {"key", "pad", "button", "tilt"});
        const InputCode input = readInput(entry, place);
        const bool hasButton = entry.contains("button");
        // The same equality test as in readInput: both effects or neither is an error. To give one
        // key a button and a tilt, the table needs two entries, as the built-in one has for Left.
        if (hasButton == entry.contains("tilt"))
            failAt(place, "expected exactly one of \"button\" or \"tilt\"");
        if (hasButton) {
            const std::string button = expectString(entry, place, "button");
            if (button.empty()) failAt(place.member("button"), "expected a button name; got \"\"");
            loaded.bind(input, button);
        } else {
            const double direction = expectNumber(entry, place, "tilt");
            // Tested as a double, before the narrowing to float: -1 and 1 pass, 1.01 fails.
            if (std::abs(direction) > 1.0)
                failAt(place.member("tilt"), "expected a direction from -1 to 1; got " +
                                                 describeJson(entry["tilt"]));
            loaded.bindTilt(input, static_cast<float>(direction));
        }
    }
    // The temporary table's version is left behind on purpose. It counts from 0, so a table at
    // version 3 that took over one built from three distinct entries would show 3 again, and a
    // reader comparing versions would miss the change.
    buttons_ = std::move(loaded.buttons_);
    tilts_ = std::move(loaded.tilts_);
    ++version_;
}

// The path is passed twice: once to read the text, once as the name that error messages give for
// the place.
void Bindings::loadFile(const std::string& path) { loadJson(readTextFile(path), path); }

// The built-in text goes through the same parser and checks as a file, so a mistake in it shows up
// as an error when this runs. It replaces bindings made earlier instead of adding to them.
void Bindings::loadDesktopDefaults() { loadJson(kDesktopDefaults, "built-in desktop bindings"); }

std::string_view Bindings::desktopDefaultsJson() { return kDesktopDefaults; }

}  // namespace eng
