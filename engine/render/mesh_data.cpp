/*
 * Computes axis-aligned boxes, either around a mesh's vertices or around an existing box after an
 * affine transform.
 */
#include "engine/render/mesh_data.h"

#include <limits>

namespace eng {

Bounds Bounds::transformed(const Mat4& m) const {
    // Centre-extents form: the new half extents are |M| times the old ones.
    const Vec3 c = Vec3(m * Vec4(center(), 1.0f));
    const Vec3 e = size() * 0.5f;
    Vec3 ne(0.0f);
    // glm indexes by column first, so m[0][row] is the x axis's share. A quarter turn about z
    // takes half extents (1,2,3) to (2,1,3).
    for (int row = 0; row < 3; ++row)
        ne[row] = std::abs(m[0][row]) * e.x + std::abs(m[1][row]) * e.y + std::abs(m[2][row]) * e.z;
    return {c - ne, c + ne};
}

Bounds MeshData::bounds() const {
    if (vertices.empty()) return {};
    Vec3 lo(std::numeric_limits<float>::max());
    Vec3 hi(std::numeric_limits<float>::lowest());
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return {lo, hi};
}

}  // namespace eng
