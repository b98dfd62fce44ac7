#pragma once
// Frame-by-frame state of the keyboard's keys by SDL keycode. Fixed capacity: only keys that are
// down or changed recently take a slot, so 32 is plenty; a key beyond that is ignored.
#include <SDL2/SDL_keycode.h>

#include <array>

#include "engine/input/press_state.h"

namespace eng {

class KeyTable {
public:
    static constexpr int capacity = 32;

    void set(SDL_Keycode key, bool down);
    void advance();
    void releaseAll();

    bool held(SDL_Keycode key) const { return state(key).held; }
    bool pressed(SDL_Keycode key) const { return state(key).pressed; }
    bool released(SDL_Keycode key) const { return state(key).released; }
    // The raw state after every event so far, before this frame's one change is applied.
    bool latest(SDL_Keycode key) const { return state(key).latest; }

private:
    struct Slot {
        SDL_Keycode key = SDLK_UNKNOWN;
        PressState state;
    };
    const PressState& state(SDL_Keycode key) const;

    std::array<Slot, capacity> slots_{};
    // Slots are taken lowest first, so every key ever seen sits below this: lookups stop there,
    // and a frame with no keys (a headless run) looks at none.
    int used_ = 0;
};

}  // namespace eng
