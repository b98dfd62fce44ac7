/*
 * Multiplies the base colour by the state tint, then scales alpha by visibility.
 */
#include "engine/ui/ui_graphic.h"

namespace eng {

Color UiGraphic::drawColor() const {
    Color c = multiply(color, stateTint_);
    c.a *= shownAlpha_;
    return c;
}

}  // namespace eng
