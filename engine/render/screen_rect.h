#pragma once
// A rectangle in screen pixels, origin at the bottom-left corner (as screen points and GL have it).
#include <algorithm>

#include "engine/core/math.h"

namespace eng {

struct ScreenRect {
    float x = 0.0f;        // pixels from the left edge
    float y = 0.0f;        // pixels from the bottom edge
    float width = 0.0f;    // pixels
    float height = 0.0f;   // pixels

    float right() const { return x + width; }
    float top() const { return y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < top(); }
    bool empty() const { return width <= 0.0f || height <= 0.0f; }

    // The overlap of two rects; empty (zero size) when they do not meet.
    static ScreenRect intersection(const ScreenRect& a, const ScreenRect& b) {
        const float x0 = std::max(a.x, b.x);
        const float y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.right(), b.right());
        const float y1 = std::min(a.top(), b.top());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    bool operator==(const ScreenRect&) const = default;
};

}  // namespace eng
