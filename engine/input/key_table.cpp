/*
 * Holds key states in fixed slots found by linear search; a key without a slot reads as the shared
 * kUp. No slot is freed explicitly: set reuses one whose state has gone idle.
 */
#include "engine/input/key_table.h"

namespace eng {
namespace {

const PressState kUp{};

}  // namespace

const PressState& KeyTable::state(SDL_Keycode key) const {
    for (const Slot& s : slots_)
        if (s.key == key && key != SDLK_UNKNOWN) return s.state;
    return kUp;
}

void KeyTable::set(SDL_Keycode key, bool down) {
    if (key == SDLK_UNKNOWN) return;
    Slot* free = nullptr;
    for (Slot& s : slots_) {
        if (s.key == key) {
            s.state.set(down);
            return;
        }
        // Only remembered, since the key's own slot may come later and must win.
        if (!free && (s.key == SDLK_UNKNOWN || s.state.idle())) free = &s;
    }
    // A release of a key without a slot changes nothing.
    if (!down || !free) return;
    free->key = key;
    free->state = PressState{};
    free->state.set(true);
}

void KeyTable::advance() {
    for (Slot& s : slots_) s.state.advance();
}

void KeyTable::releaseAll() {
    for (Slot& s : slots_) s.state.set(false);
}

}  // namespace eng
