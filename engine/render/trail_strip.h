#pragma once
// The ribbon of a trail as quads: one per pair of neighbouring points, each point's edge across
// the ribbon turned to face the eye, and round caps of `capVertices` extra points at the tail and
// the head. Kept apart from the GL pass so the shape can be checked without a renderer.
#include <algorithm>
#include <cmath>

#include "engine/render/trail.h"

namespace eng {

struct TrailCorner {
    Vec3 position{0.0f};
    Vec2 uv{0.0f};
    Color color{};
};

// Calls out(a, b, c, d) once per quad (a triangle repeats its last corner).
template <class Out>
void buildTrailStrip(const Trail& trail, Vec3 eye, Out&& out) {
    const int n = trail.pointCount();
    if (n < 2) return;
    const Color tint = trail.settings.tint;
    const auto colorAt = [&](float age) {
        const Color c = trail.colorAt(age);
        return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    };
    // Half the ribbon's width across it at point i, facing the eye.
    const auto side = [&](int i) {
        const TrailPoint& p = trail.point(i);
        const Vec3 prev = trail.point(std::max(i - 1, 0)).position;
        const Vec3 next = trail.point(std::min(i + 1, n - 1)).position;
        Vec3 s = glm::cross(next - prev, eye - p.position);
        const float len = glm::length(s);
        s = len > 1e-6f ? s / len : Vec3(0.0f);
        return s * (trail.widthAt(p.age) * 0.5f);
    };
    const float last = static_cast<float>(n - 1);
    Vec3 s0 = side(0);
    for (int i = 1; i < n; ++i) {
        const Vec3 s1 = side(i);
        const TrailPoint& a = trail.point(i - 1);
        const TrailPoint& b = trail.point(i);
        const float u0 = static_cast<float>(i - 1) / last;
        const float u1 = static_cast<float>(i) / last;
        const Color c0 = colorAt(a.age);
        const Color c1 = colorAt(b.age);
        out(TrailCorner{a.position - s0, {u0, 0.0f}, c0}, TrailCorner{b.position - s1, {u1, 0.0f}, c1},
            TrailCorner{b.position + s1, {u1, 1.0f}, c1}, TrailCorner{a.position + s0, {u0, 1.0f}, c0});
        s0 = s1;
    }
    const int caps = trail.settings.capVertices;
    if (caps <= 0) return;
    // A half disc beyond an end point: from one edge round to the other through the point
    // `outward` of the ribbon's end.
    const auto cap = [&](int end, int inner, float u) {
        const TrailPoint& p = trail.point(end);
        const Vec3 s = side(end);
        const float radius = glm::length(s);
        if (radius <= 1e-6f) return;
        Vec3 along = p.position - trail.point(inner).position;
        along -= s * (glm::dot(along, s) / (radius * radius));
        const float len = glm::length(along);
        if (len <= 1e-6f) return;
        along *= radius / len;
        const Color c = colorAt(p.age);
        const int segments = caps + 1;
        Vec3 from = p.position + s;
        for (int k = 1; k <= segments; ++k) {
            const float angle = 3.14159265f * static_cast<float>(k) / static_cast<float>(segments);
            const Vec3 to = p.position + s * std::cos(angle) + along * std::sin(angle);
            const TrailCorner centre{p.position, {u, 0.5f}, c};
            const TrailCorner tc{to, {u, 0.5f}, c};
            out(centre, TrailCorner{from, {u, 0.5f}, c}, tc, tc);
            from = to;
        }
    };
    cap(0, 1, 0.0f);
    cap(n - 1, n - 2, 1.0f);
}

}  // namespace eng
