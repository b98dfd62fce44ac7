#pragma once
// Names of keys and gamepad buttons as binding tables and input scripts write them: "Up",
// "Space", "LeftShift", "W", "F1"; pad buttons "A", "LeftShoulder", "RightTrigger". Our own
// table, so names never depend on SDL's keyboard layout being initialised.
#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keycode.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

// A gamepad button: SDL's buttons, plus the two analogue triggers read as buttons.
enum class PadButton : std::int32_t {
    A = SDL_CONTROLLER_BUTTON_A,
    B = SDL_CONTROLLER_BUTTON_B,
    X = SDL_CONTROLLER_BUTTON_X,
    Y = SDL_CONTROLLER_BUTTON_Y,
    Back = SDL_CONTROLLER_BUTTON_BACK,
    Guide = SDL_CONTROLLER_BUTTON_GUIDE,
    Start = SDL_CONTROLLER_BUTTON_START,
    LeftStick = SDL_CONTROLLER_BUTTON_LEFTSTICK,
    RightStick = SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    LeftShoulder = SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    RightShoulder = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    DpadUp = SDL_CONTROLLER_BUTTON_DPAD_UP,
    DpadDown = SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    DpadLeft = SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    DpadRight = SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    LeftTrigger = SDL_CONTROLLER_BUTTON_MAX,
    RightTrigger = SDL_CONTROLLER_BUTTON_MAX + 1,
};
inline constexpr int padButtonCount = SDL_CONTROLLER_BUTTON_MAX + 2;

std::optional<SDL_Keycode> keyFromName(std::string_view name);
std::string_view keyName(SDL_Keycode key);          // "" for a key without a name here
std::optional<PadButton> padButtonFromName(std::string_view name);
std::string_view padButtonName(PadButton button);

}  // namespace eng
