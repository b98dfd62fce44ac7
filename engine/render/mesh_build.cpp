/*
 * Builds flat faces and triangulated outlines from corner lists. The 3D helpers append to a mesh:
 * a rectangle becomes four corners handed to the polygon routine, which picks the winding and
 * emits a triangle fan. The 2D side works on indices into the caller's points and uses the signed
 * area to bring either winding to counter-clockwise before it clips ears.
 */
#include "engine/render/mesh_build.h"

#include <algorithm>
#include <numeric>

namespace eng::meshbuild {

void addFlatPolygon(MeshData& mesh, std::span<const Vec3> corners, std::span<const Vec2> uvs,
                    Vec3 normal) {
    const size_t n = corners.size();
    if (n < 3) return;
    // Newell's normal of the polygon as given; if it opposes the wanted normal, walk backwards.
    Vec3 newell(0.0f);
    // For (0,0,0), (1,0,0), (1,1,0) the sum is (0,0,1). With a wanted normal of (0,0,-1) the dot
    // product is -1, so the corners are added in reverse.
    for (size_t i = 0; i < n; ++i) newell += glm::cross(corners[i], corners[(i + 1) % n]);
    const bool reverse = glm::dot(newell, normal) < 0.0f;
    const std::uint32_t base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (size_t i = 0; i < n; ++i) {
        const size_t k = reverse ? n - 1 - i : i;
        mesh.addVertex(corners[k], normal, uvs[k]);
    }
    // The fan starts at the first corner added, which is why the polygon must be convex. Four
    // corners give (0,1,2) and (0,2,3), offset by base.
    for (std::uint32_t i = 1; i + 1 < n; ++i) mesh.addTriangle(base, base + i, base + i + 1);
}

void addRectangle(MeshData& mesh, Vec3 center, Vec3 halfU, Vec3 halfV, Vec3 normal) {
    const Vec3 corners[4] = {center - halfU - halfV, center - halfU + halfV, center + halfU + halfV,
                             center + halfU - halfV};
    const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    addFlatPolygon(mesh, corners, uvs, normal);
}

float signedArea2(std::span<const Vec2> points) {
    float area = 0.0f;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % n];
        // The unit square (0,0), (1,0), (1,1), (0,1) sums 0 + 1 + 1 + 0 = 2, twice its area.
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

namespace {

float cross2(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Expects a, b, c counter-clockwise; points on an edge count as inside and so block an ear.
    return cross2(a, b, p) >= 0.0f && cross2(b, c, p) >= 0.0f && cross2(c, a, p) >= 0.0f;
}

}  // namespace

void triangulate(std::span<const Vec2> points, std::vector<std::uint32_t>& triangles) {
    const size_t n = points.size();
    if (n < 3) return;
    std::vector<std::uint32_t> ring(n);
    std::iota(ring.begin(), ring.end(), 0u);
    if (signedArea2(points) < 0.0f) std::reverse(ring.begin(), ring.end());

    // A full lap without an ear happens only on degenerate input (collinear runs, rounding);
    // then the current corner is clipped anyway so the loop always ends.
    size_t sinceEar = 0;
    size_t i = 0;
    while (ring.size() > 3) {
        const size_t m = ring.size();
        const std::uint32_t ia = ring[(i + m - 1) % m];
        const std::uint32_t ib = ring[i % m];
        const std::uint32_t ic = ring[(i + 1) % m];
        const Vec2 a = points[ia];
        const Vec2 b = points[ib];
        const Vec2 c = points[ic];
        bool ear = cross2(a, b, c) > 0.0f;   // convex corner
        for (size_t k = 0; ear && k < m; ++k) {
            const std::uint32_t ip = ring[k];
            if (ip == ia || ip == ib || ip == ic) continue;
            // A different index can share a corner's position, where an outline touches itself. It
            // must not block the ear, though the inclusive test would report it inside.
            if (points[ip] == a || points[ip] == b || points[ip] == c) continue;
            if (insideTriangle(points[ip], a, b, c)) ear = false;
        }
        if (ear || sinceEar > m) {
            // A forced clip of a flat or reflex corner drops the corner without a triangle, so no
            // zero-area or flipped triangle is emitted.
            if (cross2(a, b, c) > 0.0f) triangles.insert(triangles.end(), {ia, ib, ic});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
            // After the erase, i already refers to the following corner; it wraps only when the
            // last one was removed.
            i = i % ring.size();
            sinceEar = 0;
        } else {
            i = (i + 1) % m;
            ++sinceEar;
        }
    }
    if (ring.size() == 3 && cross2(points[ring[0]], points[ring[1]], points[ring[2]]) > 0.0f)
        triangles.insert(triangles.end(), {ring[0], ring[1], ring[2]});
}

}  // namespace eng::meshbuild
