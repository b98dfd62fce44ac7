#pragma once
// The desktop binding table: which keys and gamepad buttons press which named on-screen buttons,
// and which of them tilt the emulated phone. Keyboard play then runs through the same button code
// as a touch: the input module turns the bound inputs into press and release events for the
// button names each frame, and the UI presses the button of that name.
//
// A table file is a JSON array of entries, each one input and one effect:
//   [ {"key": "Up", "button": "throttle"},
//     {"pad": "RightTrigger", "button": "throttle"},
//     {"key": "Left", "tilt": -1} ]
// Key names as in input_names.h ("Up", "Space", "LeftShift", "W"); pad names "A", "DpadUp",
// "LeftTrigger"; tilt -1 is left, +1 right.
#include <SDL2/SDL_keycode.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_names.h"

namespace eng {

struct InputCode {
    enum class Device : std::uint8_t { Key, Pad };
    Device device = Device::Key;
    std::int32_t code = 0;   // SDL_Keycode or PadButton

    static InputCode key(SDL_Keycode k) { return InputCode{Device::Key, k}; }
    static InputCode pad(PadButton b) { return InputCode{Device::Pad, static_cast<std::int32_t>(b)}; }
    bool operator==(const InputCode&) const = default;
};

struct ButtonBinding {
    InputCode input;
    std::string button;   // the on-screen button's name
};

struct TiltBinding {
    InputCode input;
    float direction = 0.0f;   // -1 tilts left, +1 right
};

class Bindings {
public:
    // One input may press several buttons and one button may have several inputs.
    void bind(SDL_Keycode key, std::string_view button);
    void bind(PadButton pad, std::string_view button);
    void bind(InputCode input, std::string_view button);
    void bindTilt(SDL_Keycode key, float direction);
    void bindTilt(PadButton pad, float direction);
    void bindTilt(InputCode input, float direction);
    void clear();

    // Replaces the table with the file's entries; a bad file throws ContentError and leaves the
    // table as it was.
    void loadJson(std::string_view text, std::string_view fileName);
    void loadFile(const std::string& path);
    // The built-in desktop table (desktopDefaultsJson()).
    void loadDesktopDefaults();
    static std::string_view desktopDefaultsJson();

    const std::vector<ButtonBinding>& buttons() const { return buttons_; }
    const std::vector<TiltBinding>& tilts() const { return tilts_; }
    // Grows on every change, so users can cache what they derive from the table.
    std::uint64_t version() const { return version_; }

private:
    std::vector<ButtonBinding> buttons_;
    std::vector<TiltBinding> tilts_;
    std::uint64_t version_ = 0;
};

}  // namespace eng
