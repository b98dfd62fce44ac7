#pragma once
// One pointer as a UI control sees it: a finger (the mouse is finger 0) or a named input button
// pressed from the keyboard or a gamepad.
#include "engine/core/math.h"

namespace eng {

class UiLayout;

struct UiPointer {
    int id = 0;                      // finger id; -1 - n for the n-th named input button
    Vec2 position{0.0f};             // pixels, origin bottom-left (the control's centre for buttons)
    Vec2 delta{0.0f};                // pixels since the previous frame
    bool fromBinding = false;        // a named input button, not a touch
    const UiLayout* layout = nullptr;

    static int bindingId(int buttonIndex) { return -1 - buttonIndex; }
};

}  // namespace eng
