/*
 * Turns mouse events into tracker touches under three fixed keys, one for the left button and two
 * for the pinch fingers. Button events pass through moved first, so running touches are current
 * before one starts or ends. One pinch runs at a time, by drag or by wheel, around a centre fixed
 * at its start.
 */
#include "engine/input/mouse_touches.h"

#include <SDL2/SDL_mouse.h>

#include <algorithm>

namespace eng {
namespace {

constexpr TouchKey kMouseKey{TouchSource::Mouse, 0, 0};
constexpr TouchKey kPinchLeft{TouchSource::Pinch, 0, 0};
constexpr TouchKey kPinchRight{TouchSource::Pinch, 0, 1};

}  // namespace

void MouseTouches::buttonDown(int button, Vec2 position, bool ctrl, TouchTracker& touches) {
    moved(position, touches);
    if (button == SDL_BUTTON_LEFT) {
        leftDown_ = true;
        touches.begin(kMouseKey, position);
    } else if (button == SDL_BUTTON_RIGHT && ctrl && pinch_ == Pinch::None) {
        startPinch(Pinch::Drag, touches);
    }
}

void MouseTouches::buttonUp(int button, Vec2 position, TouchTracker& touches) {
    moved(position, touches);
    if (button == SDL_BUTTON_LEFT && leftDown_) {
        leftDown_ = false;
        touches.end(kMouseKey, position);
    } else if (button == SDL_BUTTON_RIGHT && pinch_ == Pinch::Drag) {
        endPinch(touches);
    }
}

void MouseTouches::moved(Vec2 position, TouchTracker& touches) {
    position_ = position;
    if (leftDown_) touches.move(kMouseKey, position);
    if (pinch_ == Pinch::Drag) {
        // Measured from the start, not summed: 30 pixels right gives 80 + 30 = 110, and moving
        // back undoes it exactly.
        spread_ = pinchSpread + (position.x - pinchStartX_);
        placePinch(touches);
    }
}

void MouseTouches::wheel(float steps, bool ctrl, TouchTracker& touches) {
    if (!ctrl || pinch_ == Pinch::Drag) return;
    if (pinch_ == Pinch::None) startPinch(Pinch::Wheel, touches);
    // Builds on the clamped spread: seven steps down give 80 - 84 = -4, held at 4, and the next
    // step up gives 16 at once.
    spread_ += steps * wheelStep;
    placePinch(touches);
}

void MouseTouches::ctrlReleased(TouchTracker& touches) {
    // Ends a drag pinch too; the later right button release then finds no pinch and does nothing.
    if (pinch_ != Pinch::None) endPinch(touches);
}

void MouseTouches::cancel(TouchTracker& touches) {
    if (leftDown_) touches.cancel(kMouseKey);
    leftDown_ = false;
    if (pinch_ != Pinch::None) {
        touches.cancel(kPinchLeft);
        touches.cancel(kPinchRight);
    }
    pinch_ = Pinch::None;
}

void MouseTouches::startPinch(Pinch kind, TouchTracker& touches) {
    pinch_ = kind;
    pinchCentre_ = position_;
    pinchStartX_ = position_.x;
    spread_ = pinchSpread;
    // With the centre at x = 300 the fingers go down at 220 and 380.
    touches.begin(kPinchLeft, pinchCentre_ - Vec2(spread_, 0.0f));
    touches.begin(kPinchRight, pinchCentre_ + Vec2(spread_, 0.0f));
}

void MouseTouches::placePinch(TouchTracker& touches) {
    // The clamped value is stored, so the fingers cannot cross over.
    spread_ = std::max(minSpread, spread_);
    touches.move(kPinchLeft, pinchCentre_ - Vec2(spread_, 0.0f));
    touches.move(kPinchRight, pinchCentre_ + Vec2(spread_, 0.0f));
}

void MouseTouches::endPinch(TouchTracker& touches) {
    touches.end(kPinchLeft);
    touches.end(kPinchRight);
    pinch_ = Pinch::None;
}

}  // namespace eng
