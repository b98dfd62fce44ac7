/*
 * Turns pointer positions into a value and the value into anchors. A drag becomes a fraction of
 * the track, which is scaled into the range, clamped, rounded if asked and stored. Storing moves
 * the fill and handle first; listeners are called last, and only when the stored value changed.
 */
#include "engine/ui/ui_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"

namespace eng {
namespace {

bool vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

}  // namespace

float UiSlider::clampValue(float v) const {
    // std::clamp needs its bounds in order, so a range given backwards is sorted here.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::nearbyint(v);   // the default rounding mode: half to even
    return v;
}

float UiSlider::normalizedValue() const {
    // Equal ends would divide by zero. A backwards range works: 7 in 10 to 0 gives -3 / -10 = 0.3.
    if (minValue_ == maxValue_) return 0.0f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void UiSlider::setValue(float v) {
    const float before = value_;
    setValueWithoutNotify(v);
    // Compared after clamping and rounding, so pushing past a limit already reached stays silent.
    if (value_ == before) return;
    const Value arg(value_);
    onValueChanged.invoke(*this, &arg);
}

void UiSlider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    placeVisuals();
}

void UiSlider::setNormalizedValue(float t) {
    setValue(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.0f, 1.0f));
}

void UiSlider::setRange(float minValue, float maxValue) {
    minValue_ = minValue;
    maxValue_ = maxValue;
    setValue(value_);
}

void UiSlider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    setValue(value_);
}

void UiSlider::awake() {
    value_ = clampValue(value_);
    placeVisuals();
}

void UiSlider::pointerDown(const UiPointer& p) {
    UiSelectable::pointerDown(p);
    // A named button's position is the control's centre, so dragging to it would move the value.
    if (!p.fromBinding) dragTo(p);
}

void UiSlider::pointerDrag(const UiPointer& p) {
    if (!p.fromBinding) dragTo(p);
}

void UiSlider::dragTo(const UiPointer& p) {
    if (!p.layout) return;
    // The track is the handle's or the fill's parent rect, else the slider's own.
    const UiNode* track = nullptr;
    // The handle's parent is tried before the fill's; one without a node in this layout is passed
    // over.
    for (const Ref<UiRect>* r : {&handleRect, &fillRect}) {
        if (track || !r->get()) continue;
        if (const Transform* parent = (*r)->transform().parent())
            if (const UiRect* pr = parent->gameObject().tryComponent<UiRect>()) track = p.layout->tryNode(*pr);
    }
    if (!track) track = p.layout->tryNode(*this);
    if (!track) return;
    const Vec2 local = track->toScreen.inverseApply(p.position);
    const Vec2 size = track->localMax - track->localMin;
    const int axis = vertical(direction) ? 1 : 0;
    if (size[axis] <= 0.0f) return;
    // With localMin -100 and size 200, a local 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
    float t = (local[axis] - track->localMin[axis]) / size[axis];
    if (reversed(direction)) t = 1.0f - t;
    setNormalizedValue(t);
}

void UiSlider::placeVisuals() const {
    const float t = normalizedValue();
    const int axis = vertical(direction) ? 1 : 0;
    const bool back = reversed(direction);
    if (UiRect* fill = fillRect.get()) {
        // For t = 0.3 reversed, the fill spans 0.7 to 1 and the handle sits at 0.7.
        fill->anchorMin[axis] = back ? 1.0f - t : 0.0f;
        fill->anchorMax[axis] = back ? 1.0f : t;
    }
    if (UiRect* handle = handleRect.get()) {
        handle->anchorMin[axis] = back ? 1.0f - t : t;
        handle->anchorMax[axis] = handle->anchorMin[axis];
    }
}

}  // namespace eng
