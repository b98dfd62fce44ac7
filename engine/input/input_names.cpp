/*
 * Translates key and gamepad button names to codes and back, by searching fixed tables from the
 * top; letters and digits are worked out from their characters instead. Names must match exactly,
 * including case. An unknown name gives nullopt and an unlisted code gives an empty view. The
 * views returned point into constant static data, so callers may keep them.
 */
#include "engine/input/input_names.h"

#include <utility>

namespace eng {
namespace {

// Several names may share one key, but each name should appear once, since a search stops at the
// first match.
struct KeyName {
    std::string_view name;
    SDL_Keycode key = SDLK_UNKNOWN;
};

// Letters and digits are found by their character; everything else is listed here.
constexpr KeyName kNamedKeys[] = {
    {"Up", SDLK_UP},
    {"Down", SDLK_DOWN},
    {"Left", SDLK_LEFT},
    {"Right", SDLK_RIGHT},
    {"Space", SDLK_SPACE},
    {"Return", SDLK_RETURN},
    {"Enter", SDLK_RETURN},
    {"Escape", SDLK_ESCAPE},
    {"Back", SDLK_AC_BACK},          // the phone's back button
    {"Tab", SDLK_TAB},
    {"Backspace", SDLK_BACKSPACE},
    {"Delete", SDLK_DELETE},
    {"Insert", SDLK_INSERT},
    {"Home", SDLK_HOME},
    {"End", SDLK_END},
    {"PageUp", SDLK_PAGEUP},
    {"PageDown", SDLK_PAGEDOWN},
    {"LeftShift", SDLK_LSHIFT},
    {"RightShift", SDLK_RSHIFT},
    {"LeftCtrl", SDLK_LCTRL},
    {"RightCtrl", SDLK_RCTRL},
    {"LeftAlt", SDLK_LALT},
    {"RightAlt", SDLK_RALT},
    {"Comma", SDLK_COMMA},
    {"Period", SDLK_PERIOD},
    {"Slash", SDLK_SLASH},
    {"Semicolon", SDLK_SEMICOLON},
    {"Minus", SDLK_MINUS},
    {"Equals", SDLK_EQUALS},
    {"F1", SDLK_F1},
    {"F2", SDLK_F2},
    {"F3", SDLK_F3},
    {"F4", SDLK_F4},
    {"F5", SDLK_F5},
    {"F6", SDLK_F6},
    {"F7", SDLK_F7},
    {"F8", SDLK_F8},
    {"F9", SDLK_F9},
    {"F10", SDLK_F10},
    {"F11", SDLK_F11},
    {"F12", SDLK_F12},
    {"Keypad0", SDLK_KP_0},
    {"Keypad1", SDLK_KP_1},
    {"Keypad2", SDLK_KP_2},
    {"Keypad3", SDLK_KP_3},
    {"Keypad4", SDLK_KP_4},
    {"Keypad5", SDLK_KP_5},
    {"Keypad6", SDLK_KP_6},
    {"Keypad7", SDLK_KP_7},
    {"Keypad8", SDLK_KP_8},
    {"Keypad9", SDLK_KP_9},
    {"KeypadPlus", SDLK_KP_PLUS},
    {"KeypadMinus", SDLK_KP_MINUS},
    {"KeypadEnter", SDLK_KP_ENTER},
    {"Pause", SDLK_PAUSE},
    {"Menu", SDLK_MENU},
};

// Pad names are looked up apart from key names, so "Back" or "A" here does not clash with the keys
// of the same name. The casts cover SDL buttons that PadButton has no enumerator for; they are
// valid because the enum has a fixed underlying type.
constexpr std::pair<PadButton, std::string_view> kPadNames[] = {
    {PadButton::A, "A"},
    {PadButton::B, "B"},
    {PadButton::X, "X"},
    {PadButton::Y, "Y"},
    {PadButton::Back, "Back"},
    {PadButton::Guide, "Guide"},
    {PadButton::Start, "Start"},
    {PadButton::LeftStick, "LeftStick"},
    {PadButton::RightStick, "RightStick"},
    {PadButton::LeftShoulder, "LeftShoulder"},
    {PadButton::RightShoulder, "RightShoulder"},
    {PadButton::DpadUp, "DpadUp"},
    {PadButton::DpadDown, "DpadDown"},
    {PadButton::DpadLeft, "DpadLeft"},
    {PadButton::DpadRight, "DpadRight"},
    {static_cast<PadButton>(SDL_CONTROLLER_BUTTON_MISC1), "Misc"},
    {static_cast<PadButton>(SDL_CONTROLLER_BUTTON_PADDLE1), "Paddle1"},
    {static_cast<PadButton>(SDL_CONTROLLER_BUTTON_PADDLE2), "Paddle2"},
    {static_cast<PadButton>(SDL_CONTROLLER_BUTTON_PADDLE3), "Paddle3"},
    {static_cast<PadButton>(SDL_CONTROLLER_BUTTON_PADDLE4), "Paddle4"},
    {static_cast<PadButton>(SDL_CONTROLLER_BUTTON_TOUCHPAD), "Touchpad"},
    {PadButton::LeftTrigger, "LeftTrigger"},
    {PadButton::RightTrigger, "RightTrigger"},
};

// SDL's keycodes for letters and digits are their lower-case characters.
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Both strings must stay in character order without gaps, because keyName uses the distance from
// 'a' or '0' as an index into them.
constexpr std::string_view kDigits = "0123456789";

}  // namespace

std::optional<SDL_Keycode> keyFromName(std::string_view name) {
    // Only capitals are accepted as letters: "W" becomes 'W' - 'A' + 'a', which is 'w', while "w"
    // is in neither string, finds no table entry either and gives nullopt.
    if (name.size() == 1) {
        const char c = name[0];
        if (kLetters.find(c) != std::string_view::npos) return static_cast<SDL_Keycode>(c - 'A' + 'a');
        if (kDigits.find(c) != std::string_view::npos) return static_cast<SDL_Keycode>(c);
    }
    for (const KeyName& k : kNamedKeys)
        if (k.name == name) return k.key;
    return std::nullopt;
}

std::string_view keyName(SDL_Keycode key) {
    // For 'w' the offset is 22, and the one-character view at that place is "W", the same form
    // that keyFromName reads.
    if (key >= 'a' && key <= 'z') return kLetters.substr(static_cast<std::size_t>(key - 'a'), 1);
    if (key >= '0' && key <= '9') return kDigits.substr(static_cast<std::size_t>(key - '0'), 1);
    // The first entry wins where a key has two names: "Return" and "Enter" both read as
    // SDLK_RETURN, but that key is always written back as "Return".
    for (const KeyName& k : kNamedKeys)
        if (k.key == key) return k.name;
    return {};
}

std::optional<PadButton> padButtonFromName(std::string_view name) {
    for (const auto& [button, n] : kPadNames)
        if (n == name) return button;
    return std::nullopt;
}

std::string_view padButtonName(PadButton button) {
    // The comparison is by number. The triggers start at SDL_CONTROLLER_BUTTON_MAX, past SDL's own
    // buttons, so they cannot match another entry.
    for (const auto& [b, n] : kPadNames)
        if (b == button) return n;
    return {};
}

}  // namespace eng
