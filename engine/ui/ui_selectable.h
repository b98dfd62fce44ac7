#pragma once
// The base of the UI controls (button, toggle, slider, input field): whether it takes input,
// the tint of its target graphic by state, and the pointer events the UI system delivers.
//
// A pointer that goes down on a control is captured by it: the control gets the drags and the
// pointer's up even when the pointer lifts outside it (or the control was hidden meanwhile); a
// click follows the up only when the pointer lifts over the control. Each finger presses on its
// own, so two fingers hold two controls at once.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/not_copied.h"
#include "engine/ui/ui_pointer.h"

namespace eng {

class UiGraphic;

class UiSelectable : public Component {
public:
    bool interactable = true;
    Ref<UiGraphic> targetGraphic;                        // tinted by state; none: the own object's graphic
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressCount_.value > 0; }
    Color stateColor() const;

protected:
    // Delivered by the UI system (PointerRouter); overrides call the base first.
    virtual void pointerDown(const UiPointer&) { ++pressCount_.value; }
    virtual void pointerDrag(const UiPointer&) {}
    virtual void pointerUp(const UiPointer&) {
        if (pressCount_.value > 0) --pressCount_.value;
    }
    virtual void pointerClick(const UiPointer&) {}
    // Whether pointerDrag reads the pointer's layout (a slider follows the finger over its track);
    // a frame whose fingers only hold controls that do not is not laid out for its input.
    virtual bool dragReadsLayout() const { return false; }

private:
    friend class PointerRouter;
    friend class UiLayout;
    NotCopied<int> pressCount_;              // pointers holding it down
    NotCopied<std::uint64_t> layoutPass_;    // where the last layout pass placed it
    NotCopied<int> layoutNode_{-1};
};

}  // namespace eng
