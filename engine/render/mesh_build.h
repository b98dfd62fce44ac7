#pragma once
// Helpers the procedural shapes share: flat faces whose winding is derived from their normal,
// so no shape has to get the corner order right by hand.
#include <span>

#include "engine/render/mesh_data.h"

namespace eng::meshbuild {

// A flat convex polygon (corners in order, either way round) facing `normal`. `uvs` matches
// `corners` one to one.
void addFlatPolygon(MeshData& mesh, std::span<const Vec3> corners, std::span<const Vec2> uvs,
                    Vec3 normal);

// A rectangle centred at `center` with half-edge vectors `halfU` (texture right) and `halfV`
// (texture up), facing `normal`.
void addRectangle(MeshData& mesh, Vec3 center, Vec3 halfU, Vec3 halfV, Vec3 normal);

// Triangulates a simple polygon in the plane by ear clipping. Appends index triples into
// `points` with counter-clockwise winding (positive area, x right, y up).
void triangulate(std::span<const Vec2> points, std::vector<std::uint32_t>& triangles);

// Twice the signed area (positive when counter-clockwise with x right, y up).
float signedArea2(std::span<const Vec2> points);

}  // namespace eng::meshbuild
