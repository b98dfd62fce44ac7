/*
 * Extracts six inward-facing planes from a view-projection matrix and rejects a box once it lies
 * wholly behind one of them.
 */
#include "engine/render/frustum.h"

namespace eng {

Frustum::Frustum(const Mat4& m) {
    // Rows of the matrix combined (Gribb and Hartmann).
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // Each clip limit becomes a plane: -w <= x means row3 + row0 is at least 0.
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (Vec4& p : planes_) {
        const float len = glm::length(Vec3(p));
        if (len > 0.0f) p /= len;
    }
}

bool Frustum::intersects(const Bounds& box) const {
    const Vec3 c = box.center();
    const Vec3 e = box.size() * 0.5f;
    for (const Vec4& p : planes_) {
        // The box's half-extent along the normal: normal (0.6, 0.8, 0) and half-size (1, 2, 1)
        // give 2.2, so a centre at distance -2 is kept and one at -3 rejected.
        const float reach = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
        if (glm::dot(Vec3(p), c) + p.w < -reach) return false;
    }
    return true;
}

bool Frustum::intersectsSwept(const Bounds& box, Vec3 direction) const {
    const Vec3 c = box.center();
    const Vec3 e = box.size() * 0.5f;
    for (const Vec4& p : planes_) {
        if (glm::dot(Vec3(p), direction) > 0.0f) continue;   // the sweep comes inside this plane
        const float reach = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
        if (glm::dot(Vec3(p), c) + p.w < -reach) return false;
    }
    return true;
}

}  // namespace eng
