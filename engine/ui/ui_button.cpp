/*
 * Runs the control's bound calls after the base class has handled a press or release, and picks
 * the name that input bindings match.
 */
#include "engine/ui/ui_button.h"

#include "engine/core/game_object.h"

namespace eng {

const std::string& UiButton::inputName() const {
    return bindingName.empty() ? gameObject().name() : bindingName;
}

void UiButton::pointerDown(const UiPointer& p) {
    UiSelectable::pointerDown(p);
    onPointerDown.invoke(*this);
}

void UiButton::pointerUp(const UiPointer& p) {
    UiSelectable::pointerUp(p);
    onPointerUp.invoke(*this);
}

void UiButton::pointerClick(const UiPointer&) { onClick.invoke(*this); }

}  // namespace eng
