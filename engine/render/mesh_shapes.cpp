/*
 * Builds triangle meshes from a few measures and merges several into one with an index range per
 * material slot. Round shapes share one scheme: sphereDirection gives points on a unit sphere, the
 * maker writes them as rows of segments + 1 vertices from bottom to top, and stitchRows joins
 * neighbouring rows. Boxes, ramps and extrusion sides hand their faces to the meshbuild helpers
 * with an outward normal. Triangles written here run clockwise seen from outside, and a new shape
 * has to keep that order.
 */
#include "engine/render/mesh_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/mesh_build.h"

namespace eng {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

// The direction at longitude `theta` (radians) and latitude `phi` (radians, 0 = equator).
// Longitude grows to the right when the surface is seen from outside, so texture u is not
// mirrored; theta = 0 faces +z.
Vec3 sphereDirection(float theta, float phi) {
    // The result has length 1, so callers use it both as the normal and, times the radius, as the
    // position. The minus on x sets the turning direction: theta = pi / 2 on the equator gives
    // (-1, 0, 0).
    return {-std::sin(theta) * std::cos(phi), std::sin(phi), std::cos(theta) * std::cos(phi)};
}

// Joins two rows of `segments + 1` vertices each (lower row first) with quads.
void stitchRows(MeshData& mesh, std::uint32_t lower, std::uint32_t upper, int segments,
                bool lowerIsPole, bool upperIsPole) {
    // The extra vertex in a row repeats the first position with u = 1 instead of 0. Wrapping to
    // the first vertex instead would run the whole texture backwards across the last quad.
    for (int j = 0; j < segments; ++j) {
        const std::uint32_t a = lower + j;
        const std::uint32_t b = upper + j;
        const std::uint32_t c = upper + j + 1;
        const std::uint32_t d = lower + j + 1;
        // A pole row is one point repeated. With an upper pole b and c coincide, so a, b, c has no
        // area; with a lower pole a and d coincide, so a, c, d is the one to drop.
        if (!upperIsPole) mesh.addTriangle(a, b, c);
        if (!lowerIsPole) mesh.addTriangle(a, c, d);
    }
}

// A flat disc cap at height y facing up (+y) or down.
void addCap(MeshData& mesh, float radius, float y, int segments, bool up) {
    const Vec3 normal(0.0f, up ? 1.0f : -1.0f, 0.0f);
    // The cap has its own centre and rim instead of using the wall's vertices, because its normal
    // is vertical while the wall's point outwards.
    const std::uint32_t center = mesh.addVertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int j = 0; j <= segments; ++j) {
        const Vec3 d = sphereDirection(2.0f * pi * static_cast<float>(j) / segments, 0.0f);
        mesh.addVertex({d.x * radius, y, d.z * radius}, normal,
                       {0.5f + d.x * 0.5f, 0.5f + (up ? d.z : -d.z) * 0.5f});
    }
    for (int j = 0; j < segments; ++j) {
        // Going round with growing longitude turns clockwise seen from below.
        if (up)
            mesh.addTriangle(center, first + j + 1, first + j);
        else
            mesh.addTriangle(center, first + j, first + j + 1);
    }
}

}  // namespace

MeshData makeBox(Vec3 size) {
    MeshData mesh;
    // Six faces with 4 corners and 6 indices each. Corners are not shared, since the three faces
    // meeting there need different normals.
    mesh.vertices.reserve(24);
    mesh.indices.reserve(36);
    // Faces are placed by centre and half edges: size (2, 4, 6) gives h = (1, 2, 3), so the -z
    // face sits at z = -3 and reaches 1 metre sideways and 2 metres up and down.
    const Vec3 h = size * 0.5f;
    using meshbuild::addRectangle;
    // Each face: (texture right, texture up) as seen from outside.
    addRectangle(mesh, {0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, -1});
    addRectangle(mesh, {0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0}, {0, 0, 1});
    addRectangle(mesh, {h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, {1, 0, 0});
    addRectangle(mesh, {-h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0}, {-1, 0, 0});
    addRectangle(mesh, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, 1, 0});
    addRectangle(mesh, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, {0, -1, 0});
    return mesh;
}

MeshData makeCylinder(float radius, float height, int segments) {
    // Fewer than 3 segments enclose no volume, and 0 would divide by zero in u.
    segments = std::max(segments, 3);
    MeshData mesh;
    const float half = height * 0.5f;
    const std::uint32_t bottom = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int row = 0; row < 2; ++row) {
        for (int j = 0; j <= segments; ++j) {
            const float u = static_cast<float>(j) / segments;
            const Vec3 d = sphereDirection(2.0f * pi * u, 0.0f);
            mesh.addVertex({d.x * radius, row == 0 ? -half : half, d.z * radius}, d,
                           {u, static_cast<float>(row)});
        }
    }
    // With 24 segments the lower row starts at vertex 0 and the upper at 25. Neither is a pole, so
    // both triangles of each quad are kept.
    stitchRows(mesh, bottom, bottom + segments + 1, segments, false, false);
    addCap(mesh, radius, half, segments, true);
    addCap(mesh, radius, -half, segments, false);
    return mesh;
}

MeshData makeSphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    // With a single ring both rows would be poles and stitchRows would add no triangles.
    rings = std::max(rings, 2);
    MeshData mesh;
    for (int i = 0; i <= rings; ++i) {
        const float v = static_cast<float>(i) / rings;
        // Runs from -pi / 2 at the bottom pole to pi / 2 at the top; with 16 rings, row 8 is the
        // equator.
        const float phi = -0.5f * pi + pi * v;
        for (int j = 0; j <= segments; ++j) {
            const float u = static_cast<float>(j) / segments;
            const Vec3 d = sphereDirection(2.0f * pi * u, phi);
            mesh.addVertex(d * radius, d, {u, v});
        }
    }
    const std::uint32_t row = static_cast<std::uint32_t>(segments + 1);
    // 24 segments and 16 rings give 14 full strips of 48 triangles and two pole strips of 24,
    // together 720.
    for (int i = 0; i < rings; ++i)
        stitchRows(mesh, i * row, (i + 1) * row, segments, i == 0, i == rings - 1);
    return mesh;
}

MeshData makeCapsule(float radius, float height, int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // Keeps offset from going negative, which would push the hemispheres through each other. At
    // exactly 2 * radius the two equator rows coincide and the surface is a sphere.
    height = std::max(height, 2.0f * radius);
    const float offset = height * 0.5f - radius;   // centre of each hemisphere
    MeshData mesh;
    // Rows from the bottom pole to the bottom equator, then the top equator to the top pole; the
    // two equator rows enclose the straight middle.
    const int rows = 2 * (capRings + 1);
    for (int r = 0; r < rows; ++r) {
        // With capRings = 8 there are 18 rows: 0 to 8 are the bottom half, 9 to 17 the top. k
        // restarts at 0 for the top, so rows 8 and 9 both have phi = 0 and are set apart by y0.
        const bool topHalf = r > capRings;
        const int k = topHalf ? r - (capRings + 1) : r;
        const float phi = topHalf ? 0.5f * pi * k / capRings : -0.5f * pi + 0.5f * pi * k / capRings;
        const float y0 = topHalf ? offset : -offset;
        for (int j = 0; j <= segments; ++j) {
            const float u = static_cast<float>(j) / segments;
            const Vec3 d = sphereDirection(2.0f * pi * u, phi);
            const Vec3 p = d * radius + Vec3(0.0f, y0, 0.0f);
            // v follows height rather than row number, so the long middle strip gets its fair
            // share of the texture. Radius 0.5 and height 2 put the equators at y = -0.5 and 0.5,
            // which is v = 0.25 and 0.75.
            mesh.addVertex(p, d, {u, (p.y + height * 0.5f) / height});
        }
    }
    const std::uint32_t row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rows; ++r)
        stitchRows(mesh, r * row, (r + 1) * row, segments, r == 0, r + 1 == rows - 1);
    return mesh;
}

MeshData makePlane(Vec2 size, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    MeshData mesh;
    const int n = subdivisions;
    for (int i = 0; i <= n; ++i) {
        for (int k = 0; k <= n; ++k) {
            const float u = static_cast<float>(i) / n;
            const float v = static_cast<float>(k) / n;
            mesh.addVertex({(u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y}, {0, 1, 0}, {u, v});
        }
    }
    // i steps along x and k along z, so the neighbour in x is stride indices away. With 2
    // subdivisions stride is 3, and the quad at i = 1, k = 0 uses 3, 4, 7, 6.
    const std::uint32_t stride = static_cast<std::uint32_t>(n + 1);
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < n; ++k) {
            const std::uint32_t a = i * stride + k;
            // Seen from above with +z up the screen: a, then +z, then +x +z, then +x.
            mesh.addQuad(a, a + 1, a + stride + 1, a + stride);
        }
    }
    return mesh;
}

MeshData makeRamp(Vec3 size) {
    MeshData mesh;
    const Vec3 h = size * 0.5f;
    using meshbuild::addRectangle;
    addRectangle(mesh, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, {0, -1, 0});   // bottom
    addRectangle(mesh, {0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0}, {0, 0, 1});     // high end
    // Perpendicular to the slope direction (0, size.y, size.z) and pointing up: size (2, 1, 4)
    // gives about (0, 0.97, -0.24).
    const Vec3 slopeNormal = glm::normalize(Vec3(0.0f, size.z, -size.y));
    addRectangle(mesh, {0, 0, 0}, {h.x, 0, 0}, {0, h.y, h.z}, slopeNormal);     // running surface
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * h.x;
        // The side is a triangle because the slope meets the bottom at -z, which is also why no
        // face is made for that end.
        const Vec3 corners[3] = {{x, -h.y, -h.z}, {x, -h.y, h.z}, {x, h.y, h.z}};
        // Texture u runs along z seen from this side, v up.
        const float u0 = side > 0 ? 0.0f : 1.0f;
        const Vec2 uvs[3] = {{u0, 0}, {1 - u0, 0}, {1 - u0, 1}};
        meshbuild::addFlatPolygon(mesh, corners, uvs, {side, 0, 0});
    }
    return mesh;
}

MeshData makeExtrusion(std::span<const Vec2> outline, float depth) {
    MeshData mesh;
    const size_t n = outline.size();
    // Fewer than 3 points bound no area. Returning here also keeps outline[0] below from reading
    // an empty span.
    if (n < 3) return mesh;
    const float half = depth * 0.5f;
    const bool ccw = meshbuild::signedArea2(outline) > 0.0f;

    Vec2 lo = outline[0];
    Vec2 hi = outline[0];
    for (Vec2 p : outline) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The lower limit keeps the uv division finite when the outline has no width or no height.
    const Vec2 extent = glm::max(hi - lo, Vec2(1e-6f));

    // Caps: the triangulation comes out counter-clockwise in xy, which is the winding of a face
    // looking towards +z (the back); the front face (-z) takes it reversed.
    std::vector<std::uint32_t> triangles;
    meshbuild::triangulate(outline, triangles);
    for (const float z : {-half, half}) {
        const Vec3 normal(0.0f, 0.0f, z < 0.0f ? -1.0f : 1.0f);
        // The triangulation indexes the outline, so base shifts it to this cap's copy of the
        // points: a 4-point outline uses 0 to 3 in front and 4 to 7 at the back.
        const std::uint32_t base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (Vec2 p : outline) {
            const Vec2 uv = (p - lo) / extent;
            mesh.addVertex({p.x, p.y, z}, normal, {z < 0.0f ? uv.x : 1.0f - uv.x, uv.y});
        }
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            if (z > 0.0f)
                mesh.addTriangle(base + triangles[t], base + triangles[t + 1], base + triangles[t + 2]);
            else
                mesh.addTriangle(base + triangles[t], base + triangles[t + 2], base + triangles[t + 1]);
        }
    }

    // Sides: one flat quad per outline edge; u runs along the perimeter in metres.
    float perimeter = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[(i + 1) % n];
        const Vec2 edge = b - a;
        const float length = glm::length(edge);
        // A repeated point gives an edge with no direction, and normalising it would divide by
        // zero.
        if (length <= 0.0f) continue;
        // Outward lies to the right of an edge when the outline is counter-clockwise: a bottom
        // edge along (1, 0) gives (0, -1). A clockwise outline needs the left side.
        const Vec2 out2 = ccw ? Vec2(edge.y, -edge.x) / length : Vec2(-edge.y, edge.x) / length;
        const Vec3 corners[4] = {{a.x, a.y, -half}, {a.x, a.y, half}, {b.x, b.y, half}, {b.x, b.y, -half}};
        const Vec2 uvs[4] = {{perimeter, 0}, {perimeter, depth}, {perimeter + length, depth},
                             {perimeter + length, 0}};
        meshbuild::addFlatPolygon(mesh, corners, uvs, {out2.x, out2.y, 0.0f});
        perimeter += length;
    }
    return mesh;
}

// Counts first, then copies vertices, then writes indices slot by slot, so each part's vertex
// offset is known before its indices are written. Null meshes are skipped in each pass.
MeshData mergeMeshes(std::span<const MeshPart> parts) {
    MeshData merged;
    int slots = 0;
    size_t vertexCount = 0;
    size_t indexCount = 0;
    for (const MeshPart& part : parts) {
        if (!part.mesh) continue;
        slots = std::max(slots, part.materialSlot + 1);
        vertexCount += part.mesh->vertices.size();
        indexCount += part.mesh->indices.size();
    }
    merged.vertices.reserve(vertexCount);
    merged.indices.reserve(indexCount);
    // An unused slot still gets an entry: parts in slots 0 and 2 give three sub-meshes, the middle
    // one with no indices, so position and slot number stay equal.
    merged.subMeshes.resize(static_cast<size_t>(slots));

    // Vertices in part order; indices grouped by slot so each slot is one contiguous range.
    std::vector<std::uint32_t> baseVertex(parts.size(), 0);
    for (size_t p = 0; p < parts.size(); ++p) {
        const MeshPart& part = parts[p];
        if (!part.mesh) continue;
        // Offset for this part's indices: after a 24-vertex box, index 5 of the next part becomes
        // 29.
        baseVertex[p] = static_cast<std::uint32_t>(merged.vertices.size());
        // The inverse transpose keeps normals perpendicular under uneven scale, but not their
        // length, so they are normalised again below. Scaling x by 2 turns the direction (1, 1, 0)
        // into (0.5, 1, 0).
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        for (const Vertex& v : part.mesh->vertices) {
            const Vec3 position = Vec3(part.transform * Vec4(v.position, 1.0f));
            const Vec3 n = normalMatrix * v.normal;
            const float len = glm::length(n);
            merged.vertices.push_back({position, len > 0.0f ? n / len : v.normal, v.uv});
        }
    }
    for (int slot = 0; slot < slots; ++slot) {
        SubMesh& sub = merged.subMeshes[static_cast<size_t>(slot)];
        sub.firstIndex = static_cast<std::uint32_t>(merged.indices.size());
        for (size_t p = 0; p < parts.size(); ++p) {
            const MeshPart& part = parts[p];
            if (!part.mesh || part.materialSlot != slot) continue;
            // A mirroring transform turns the winding inside out; swap two corners back.
            const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.0f;
            const std::vector<std::uint32_t>& src = part.mesh->indices;
            for (size_t t = 0; t + 2 < src.size(); t += 3) {
                const std::uint32_t a = baseVertex[p] + src[t];
                const std::uint32_t b = baseVertex[p] + src[t + 1];
                const std::uint32_t c = baseVertex[p] + src[t + 2];
                if (mirrored)
                    merged.addTriangle(a, c, b);
                else
                    merged.addTriangle(a, b, c);
            }
        }
        // Measured from what was written, so it covers whatever number of parts shared the slot.
        sub.indexCount = static_cast<std::uint32_t>(merged.indices.size()) - sub.firstIndex;
    }
    return merged;
}

}  // namespace eng
