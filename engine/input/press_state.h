#pragma once
// One on/off input (a key, a pad button, a scripted button) as the game sees it, frame by frame.
// Changes arrive at any moment; advance() applies at most one of them per frame, so a tap shorter
// than a frame still reads pressed (and held) for one frame and released the next, and a quick
// release-and-press reads released, then pressed, never both at once.
#include <cstdint>

namespace eng {

struct PressState {
    static constexpr std::uint8_t maxPending = 4;   // changes kept waiting; older pairs are dropped

    bool held = false;       // down this frame
    bool pressed = false;    // went down this frame
    bool released = false;   // went up this frame
    bool latest = false;     // the raw state after every change received so far
    std::uint8_t pending = 0;   // changes not yet applied; they alternate, so a count says it all

    void set(bool down) {
        if (down == latest) return;
        latest = down;
        // Dropping a whole press-and-release pair keeps the final state and bounds the lag.
        if (pending >= maxPending) pending = static_cast<std::uint8_t>(pending - 2);
        ++pending;
    }

    void advance() {
        pressed = false;
        released = false;
        if (pending == 0) return;
        --pending;
        held = !held;
        pressed = held;
        released = !held;
    }

    bool idle() const { return !held && !pressed && !released && pending == 0; }
};

}  // namespace eng
