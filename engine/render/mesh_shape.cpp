/*
 * Turns shape descriptions from content into meshes, at a chosen detail level, and into text keys
 * that identify them. A compound builds each part with makeShape, poses it and merges the results.
 */
#include "engine/render/mesh_shape.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/mesh_shapes.h"

namespace eng {
namespace {

// These names must match the ones makeShape compares against.
constexpr const char* shapeNames[] = {"box", "cylinder", "sphere", "capsule", "plane", "ramp", "extrusion"};

bool isRound(const MeshShape& s) { return s.shape == "cylinder" || s.shape == "sphere" || s.shape == "capsule"; }

// Each level halves the segments but never goes below 6: 32 at detail 2 gives 8, while 16 gives 6
// instead of 4.
int segmentsAt(int segments, int detail) { return std::max(segments >> detail, 6); }

}  // namespace

bool isKnownShape(std::string_view shape) {
    return std::find(std::begin(shapeNames), std::end(shapeNames), shape) != std::end(shapeNames);
}

// Only the round shapes use `detail`. With 24 segments a sphere passes 16 as its last argument and
// a capsule 8. An unknown name yields an empty mesh.
MeshData makeShape(const MeshShape& s, int detail) {
    const int seg = segmentsAt(std::max(s.segments, 3), detail);
    if (s.shape == "box") return makeBox(s.size);
    if (s.shape == "cylinder") return makeCylinder(s.radius, s.height, seg);
    if (s.shape == "sphere") return makeSphere(s.radius, seg, std::max(seg * 2 / 3, 4));
    if (s.shape == "capsule") return makeCapsule(s.radius, s.height, seg, std::max(seg / 3, 2));
    if (s.shape == "plane") return makePlane({s.size.x, s.size.z});
    if (s.shape == "ramp") return makeRamp(s.size);
    if (s.shape == "extrusion") return makeExtrusion(s.outline, s.depth);
    return {};
}

MeshData makeCompound(std::span<const MeshShape> parts, int detail) {
    std::vector<MeshData> meshes;
    meshes.reserve(parts.size());
    std::vector<MeshPart> placed;
    placed.reserve(parts.size());
    for (const MeshShape& p : parts) meshes.push_back(makeShape(p, detail));
    for (size_t i = 0; i < parts.size(); ++i) {
        const MeshShape& p = parts[i];
        // Read right to left: scale first, then rotation, then position.
        const Mat4 pose = glm::translate(Mat4(1.0f), p.position) * glm::mat4_cast(p.rotation) *
                          glm::scale(Mat4(1.0f), p.scale);
        // placed points into `meshes`, which is why that vector is filled completely beforehand.
        placed.push_back({&meshes[i], pose, std::max(p.material, 0)});
    }
    return mergeMeshes(placed);
}

int lowerDetailLevels(std::span<const MeshShape> parts) {
    // One round part is enough to make coarser versions worthwhile; flat shapes would come out
    // identical.
    return std::any_of(parts.begin(), parts.end(), isRound) ? 2 : 0;
}

std::string shapeKey(std::span<const MeshShape> parts) {
    std::string key;
    char buffer[512];
    for (const MeshShape& p : parts) {
        // Holds each field that makeShape and makeCompound read. A new field that affects the mesh
        // must be added here, or different shapes would get equal keys.
        std::snprintf(buffer, sizeof buffer, "%s|%g,%g,%g|%g|%g|%d|%g|%g,%g,%g|%g,%g,%g,%g|%g,%g,%g|%d|",
                      p.shape.c_str(), p.size.x, p.size.y, p.size.z, p.radius, p.height, p.segments, p.depth,
                      p.position.x, p.position.y, p.position.z, p.rotation.w, p.rotation.x, p.rotation.y,
                      p.rotation.z, p.scale.x, p.scale.y, p.scale.z, p.material);
        key += buffer;
        for (const Vec2& v : p.outline) {
            std::snprintf(buffer, sizeof buffer, "%g,%g;", v.x, v.y);
            key += buffer;
        }
        // Closes the part, so its outline points cannot run into the next part's name.
        key += '#';
    }
    return key;
}

}  // namespace eng
