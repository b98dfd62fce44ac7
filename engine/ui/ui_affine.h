#pragma once
// A 2D affine map (rotation, scale, translation) from a rect's own space to screen pixels.
// Columns: where the local x and y axes point, and where the local origin lands.
#include <cmath>

#include "engine/core/math.h"

namespace eng {

struct UiAffine {
    Vec2 axisX{1.0f, 0.0f};
    Vec2 axisY{0.0f, 1.0f};
    Vec2 origin{0.0f, 0.0f};

    Vec2 apply(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }

    // This map after `local`: first local, then this.
    UiAffine then(const UiAffine& local) const {
        return {axisX * local.axisX.x + axisY * local.axisX.y, axisX * local.axisY.x + axisY * local.axisY.y,
                apply(local.origin)};
    }

    // Screen point back to local space; a collapsed map (zero scale) gives a point far away.
    Vec2 inverseApply(Vec2 p) const {
        const float det = axisX.x * axisY.y - axisY.x * axisX.y;
        if (std::fabs(det) < 1e-12f) return Vec2(1e30f);
        const Vec2 d = p - origin;
        return {(d.x * axisY.y - d.y * axisY.x) / det, (axisX.x * d.y - axisX.y * d.x) / det};
    }

    static UiAffine make(Vec2 translation, float radians, Vec2 scale) {
        // Most rects are not turned: cos and sin of +-0 are exactly 1 and +-0 without the calls.
        const bool turned = radians != 0.0f;
        const float c = turned ? std::cos(radians) : 1.0f;
        const float s = turned ? std::sin(radians) : radians;
        return {Vec2(c, s) * scale.x, Vec2(-s, c) * scale.y, translation};
    }
};

}  // namespace eng
