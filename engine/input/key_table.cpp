/*
 * Keeps key states in a small array searched from the front: set records an event in the key's
 * slot, advance steps the used slots, and lookups of a key without a slot share one all-up state.
 */
#include "engine/input/key_table.h"

namespace eng {
namespace {

const PressState kUp{};

}  // namespace

const PressState& KeyTable::state(SDL_Keycode key) const {
    if (key == SDLK_UNKNOWN) return kUp;
    for (int i = 0; i < used_; ++i)
        if (slots_[i].key == key) return slots_[i].state;
    return kUp;
}

void KeyTable::set(SDL_Keycode key, bool down) {
    if (key == SDLK_UNKNOWN) return;
    Slot* free = nullptr;
    for (int i = 0; i < used_; ++i) {
        Slot& s = slots_[i];
        if (s.key == key) {
            s.state.set(down);
            return;
        }
        // Remembers the first reusable slot but keeps looking, since the key may own a later one
        // and would otherwise get two.
        if (!free && (s.key == SDLK_UNKNOWN || s.state.idle())) free = &s;
    }
    if (!down) return;
    if (!free) {
        if (used_ == capacity) return;
        free = &slots_[used_++];   // the lowest slot never taken
    }
    free->key = key;
    // Clears what the slot's previous key left behind.
    free->state = PressState{};
    free->state.set(true);
}

void KeyTable::advance() {
    for (int i = 0; i < used_; ++i) slots_[i].state.advance();
}

// Slots keep their keys and used_ stays as it is; a later press in set may take over an idle one.
void KeyTable::releaseAll() {
    for (int i = 0; i < used_; ++i) slots_[i].state.set(false);
}

}  // namespace eng
