/*
 * Maps the anchored position onto the transform's local x and y; writing it keeps the local z.
 */
#include "engine/ui/ui_rect.h"

#include "engine/core/game_object.h"

namespace eng {

Vec2 UiRect::anchoredPosition() const {
    const Vec3 p = transform().localPosition();
    return {p.x, p.y};
}

void UiRect::setAnchoredPosition(Vec2 p) {
    const Vec3 old = transform().localPosition();
    transform().setLocalPosition({p.x, p.y, old.z});
}

}  // namespace eng
