#pragma once
// The rectangle of a UI object, in design units of its canvas, placed inside its parent's rect.
//
// The anchors (fractions of the parent's rect) mark out an area of the parent: equal anchors
// pin a point, different ones stretch with the parent. The rect is that area grown by `size`
// (so with equal anchors `size` is simply the rect's size), and its pivot sits at the anchor
// point plus the object's Transform localPosition (x, y): the anchored position. The
// transform's z rotation and x, y scale turn and scale the rect about its pivot, and its children
// with it.
//
// Panels are hidden by parking them far outside the view (localPosition (9990, 0, 0)): a rect
// wholly off screen is neither drawn nor hit. An object under a canvas without a UiRect behaves
// as a rect that fills its parent.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/not_copied.h"

namespace eng {

class UiRect : public Component {
public:
    Vec2 size{100.0f, 100.0f};          // design units (added to the anchored area)
    Vec2 anchorMin{0.5f, 0.5f};         // fractions of the parent rect, from its bottom-left
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};             // fractions of this rect

    // Shorthands that write the transform.
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    // Both anchors at once (a pinned point) or as a stretch.
    void setAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }

private:
    friend class UiLayout;
    NotCopied<std::uint64_t> layoutPass_;   // the layout pass that placed it, and where
    NotCopied<int> layoutNode_{-1};
};

}  // namespace eng
