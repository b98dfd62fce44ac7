#include "engine/ui/ui_fill.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Quarter q counter-clockwise from the right: 0 upper right, 1 upper left, 2 lower left, 3 lower right.
ScreenRect quarter(const ScreenRect& r, int q) {
    const float hw = r.width * 0.5f;
    const float hh = r.height * 0.5f;
    const float x = (q == 1 || q == 2) ? r.x : r.x + hw;
    const float y = (q == 2 || q == 3) ? r.y : r.y + hh;
    return {x, y, hw, hh};
}

}  // namespace

FillPieces fillPieces(const ScreenRect& box, const ScreenRect& uv, FillMethod method, int origin, float amount,
                      bool clockwise) {
    FillPieces out;
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f || box.empty()) return out;

    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        const bool fromEnd = origin == 1;   // right or top
        FillPiece& p = out.pieces[out.count++];
        p.quad.rect = box;
        p.quad.uv = uv;
        if (method == FillMethod::Horizontal) {
            p.quad.rect.width = box.width * amount;
            p.quad.uv.width = uv.width * amount;
            if (fromEnd) {
                p.quad.rect.x = box.right() - p.quad.rect.width;
                p.quad.uv.x = uv.right() - p.quad.uv.width;
            }
        } else {
            p.quad.rect.height = box.height * amount;
            p.quad.uv.height = uv.height * amount;
            if (fromEnd) {
                p.quad.rect.y = box.top() - p.quad.rect.height;
                p.quad.uv.y = uv.top() - p.quad.uv.height;
            }
        }
        return out;
    }

    // Radial: degrees counter-clockwise from the right, in the image's own proportions.
    constexpr float originAngles[4] = {270.0f, 0.0f, 90.0f, 180.0f};   // bottom, right, top, left
    const float start = originAngles[std::clamp(origin, 0, 3)];
    const float turn = clockwise ? -1.0f : 1.0f;
    const float total = amount * 360.0f;
    const Vec2 centre = box.center();
    for (int k = 0; k < 4; ++k) {
        const float covered = std::clamp(total - 90.0f * static_cast<float>(k), 0.0f, 90.0f);
        if (covered <= 0.0f) break;
        const float from = start + turn * 90.0f * static_cast<float>(k);
        const float mid = std::fmod(from + turn * 45.0f + 720.0f, 360.0f);
        const int q = static_cast<int>(mid / 90.0f) % 4;
        FillPiece& p = out.pieces[out.count++];
        p.quad.rect = quarter(box, q);
        p.quad.uv = quarter(uv, q);
        if (covered >= 90.0f) continue;

        // The filled part of this quarter lies on the start side of the ray at `end`: a half
        // plane through the centre, cut to the quarter.
        const float end = glm::radians(from + turn * covered);
        Vec2 ray = glm::normalize(Vec2(std::cos(end) * box.width, std::sin(end) * box.height));
        if (turn > 0.0f) ray = -ray;   // the quad lies left of its bottom edge's direction
        const float side = 2.0f * (box.width + box.height) + 2.0f;
        p.clipped = true;
        p.clip = p.quad.rect;
        p.quad.rect = {centre.x - side * 0.5f, centre.y, side, side};
        p.quad.pivot = {0.5f, 0.0f};
        p.quad.rotation = glm::degrees(std::atan2(ray.y, ray.x));
    }
    return out;
}

}  // namespace eng
