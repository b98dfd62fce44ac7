#pragma once
// A mesh in CPU memory: vertices with normals and texture coordinates, triangle indices and the
// index ranges of its parts (sub-meshes, one material each).
//
// Winding: seen from the side the normal points to, a triangle's corners run clockwise on screen
// (with x right, y up, z forward). Equivalently cross(b - a, c - a) points along the normal.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct Vertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec2 uv{0.0f};
};

struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// An axis-aligned box.
struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }

    // The box around this box after a transform (corners transformed, then enclosed).
    Bounds transformed(const Mat4& m) const;
};

// A span of a mesh's index buffer with its own box: a big merged mesh is cut into pieces so a
// draw of one of its parts can leave out the pieces no camera or shadow can see.
struct MeshPiece {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint32_t vertexCount = 0;   // vertices its indices use, which no other piece uses
    Bounds bounds;
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;   // empty means one part covering every index
    // A colour per vertex that multiplies the material's (merged meshes of many colours draw
    // in one call); empty: white.
    std::vector<Color> tints;
    // Per vertex material values of a merged mesh, so surfaces of many materials draw in one
    // call: smoothness, receives shadows (0 or 1), reflectivity, unlit (1: the colour as it is,
    // no lighting). Empty: the material's own values.
    std::vector<Vec4> surfaces;
    // Pieces in index order that cover every part's range whole; empty: the mesh draws whole.
    std::vector<MeshPiece> pieces;

    Bounds bounds() const;
    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh subMesh(int i) const {
        return subMeshes.empty() ? SubMesh{0, static_cast<std::uint32_t>(indices.size())}
                                 : subMeshes[static_cast<size_t>(i)];
    }

    // Appends a vertex and returns its index.
    std::uint32_t addVertex(Vec3 position, Vec3 normal, Vec2 uv) {
        vertices.push_back({position, normal, uv});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
    // Corners in clockwise order seen from the front.
    void addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        addTriangle(a, b, c);
        addTriangle(a, c, d);
    }
};

}  // namespace eng
