#pragma once
// A value between minValue and maxValue, dragged along the slider's rect (or along the parent of
// its handle or fill rect, the track). The value-changed calls get the new value (a float); they
// run on every change: a user's drag and a code change through setValue. setValueWithoutNotify
// changes it silently. With wholeNumbers the value is rounded (half to even). The fill rect's
// anchors and the handle's anchors follow the value, so the bar shows it; sliders with
// interactable off are plain gauges.
#include "engine/core/handle.h"
#include "engine/ui/ui_enums.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_selectable.h"

namespace eng {

class UiRect;

class UiSlider : public UiSelectable {
public:
    Ref<UiRect> fillRect;     // stretched from the start of the track to the value
    Ref<UiRect> handleRect;   // moved along the track to the value
    SliderDirection direction = SliderDirection::LeftToRight;
    UiEvent onValueChanged;

    float value() const { return value_; }
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;

    void setValue(float v);
    void setValueWithoutNotify(float v);
    void setNormalizedValue(float t);
    // Changes the range and clamps the value into it (notifying when that changes it).
    void setRange(float minValue, float maxValue);
    void setWholeNumbers(bool whole);

    void awake() override;

protected:
    void pointerDown(const UiPointer& p) override;
    void pointerDrag(const UiPointer& p) override;
    bool dragReadsLayout() const override { return true; }

private:
    friend void registerUiTypes();
    float clampValue(float v) const;
    void dragTo(const UiPointer& p);
    void placeVisuals() const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
};

}  // namespace eng
