#pragma once
// The mouse as a touch screen: the left button is touch 0, and a two-finger pinch can be tried
// without one.
//
// Pinch emulation, both centred on where the mouse is when it starts, with the two fingers side
// by side, pinchSpread pixels either side of the centre:
//  - Ctrl + right button: dragging the mouse right moves the fingers apart, left together.
//  - Ctrl + wheel: each wheel step up moves them apart by wheelStep pixels, down together; the
//    pinch ends when Ctrl is let go.
// The fingers never come closer than minSpread pixels to the centre.
#include "engine/core/math.h"
#include "engine/input/touch_tracker.h"

namespace eng {

class MouseTouches {
public:
    static constexpr float pinchSpread = 80.0f;   // pixels from the centre to each finger at start
    static constexpr float wheelStep = 12.0f;     // pixels per wheel step, per finger
    static constexpr float minSpread = 4.0f;      // pixels

    // Positions in pixels, origin bottom-left. `button` is SDL_BUTTON_LEFT, _RIGHT, ...
    void buttonDown(int button, Vec2 position, bool ctrl, TouchTracker& touches);
    void buttonUp(int button, Vec2 position, TouchTracker& touches);
    void moved(Vec2 position, TouchTracker& touches);
    void wheel(float steps, bool ctrl, TouchTracker& touches);
    void ctrlReleased(TouchTracker& touches);
    // Focus lost: every touch of the mouse is canceled.
    void cancel(TouchTracker& touches);

    Vec2 position() const { return position_; }
    bool pinching() const { return pinch_ != Pinch::None; }

private:
    enum class Pinch { None, Drag, Wheel };

    void startPinch(Pinch kind, TouchTracker& touches);
    void placePinch(TouchTracker& touches);
    void endPinch(TouchTracker& touches);

    Vec2 position_{0.0f, 0.0f};
    bool leftDown_ = false;
    Pinch pinch_ = Pinch::None;
    Vec2 pinchCentre_{0.0f, 0.0f};
    float pinchStartX_ = 0.0f;   // mouse x when a drag pinch started
    float spread_ = pinchSpread;
};

}  // namespace eng
