/*
 * Activates or deactivates the referenced panel, doing nothing when none is set.
 */
#include "engine/ui/ui_show_hide.h"

#include "engine/core/game_object.h"

namespace eng {

void UiShowHide::show() {
    if (panel) panel->setActive(true);
}

void UiShowHide::hide() {
    if (panel) panel->setActive(false);
}

}  // namespace eng
