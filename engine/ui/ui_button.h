#pragma once
// An on-screen button. Pointer down, pointer up and click each run their bound calls; the
// riding controls use down and up (throttle on while held), menus use click.
//
// The named input buttons of the binding table (keyboard, gamepad) press it too, through the same
// events as a touch: the name is `bindingName`, or the object's name when that is empty. A
// binding's release counts as a click.
#include <string>

#include "engine/ui/ui_event.h"
#include "engine/ui/ui_selectable.h"

namespace eng {

class UiButton : public UiSelectable {
public:
    std::string bindingName;   // named input button that presses it; empty: the object's name
    UiEvent onPointerDown;
    UiEvent onPointerUp;
    UiEvent onClick;

    const std::string& inputName() const;

protected:
    void pointerDown(const UiPointer& p) override;
    void pointerUp(const UiPointer& p) override;
    void pointerClick(const UiPointer& p) override;
};

}  // namespace eng
