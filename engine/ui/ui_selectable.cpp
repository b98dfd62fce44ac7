/*
 * Picks the state tint: disabled wins even while pointers still press.
 */
#include "engine/ui/ui_selectable.h"

namespace eng {

Color UiSelectable::stateColor() const {
    if (!interactable) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

}  // namespace eng
