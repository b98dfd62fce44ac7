#pragma once
// The triangles a navigation mesh is baked from, in world space, each with an area: 0 for a
// surface that only blocks, 1 + the index of its walkable tag otherwise. Triangles are wound so
// that cross(b - a, c - a) faces out of the solid: the bake walks only faces that look up.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class GameObject;

// Walkable tags a bake can tell apart (the voxel grid keeps an area number per cell).
inline constexpr int maxWalkableTags = 62;

// An upright box (turned about y only): baked as solid columns, so its inside never walks.
struct NavBox {
    Vec2 center{0.0f};        // x, z
    Vec2 axisX{1.0f, 0.0f};   // the box's own x axis in x, z (unit); its z axis is (-axisX.y, axisX.x)
    Vec2 half{0.5f};          // metres along its x and z axes
    float bottom = 0.0f;      // world y
    float top = 0.0f;
    unsigned char area = 0;
};

struct NavGeometry {
    std::vector<NavBox> boxes;
    std::vector<float> vertices;          // x, y, z per vertex
    std::vector<int> triangles;           // three vertex indices per triangle
    std::vector<unsigned char> areas;     // one per triangle
    Vec3 boundsMin{0.0f};                 // of everything added, valid once hasBounds
    Vec3 boundsMax{0.0f};
    bool hasBounds = false;

    int triangleCount() const { return static_cast<int>(areas.size()); }
    bool empty() const { return areas.empty() && boxes.empty(); }
    // A box of `size` about `center`, both in the space of `toWorld`: a NavBox when it stands
    // upright, twelve triangles otherwise.
    void addBox(const Mat4& toWorld, Vec3 center, Vec3 size, unsigned char area);
    // A triangle soup in the space of `toWorld`; triangles may wind either way.
    void addTriangles(const Mat4& toWorld, const std::vector<Vec3>& points, const std::vector<int>& indices,
                      unsigned char area);
};

// The static (no rigid body on the object or above it), enabled, non-trigger colliders of the
// active objects under `root`, root included, in their current world pose. A collider whose
// object's tag is in `walkableTags` gets area 1 + its index; every other one blocks.
// Spheres and capsules go in as their bounding boxes.
NavGeometry gatherStaticColliders(const GameObject& root, const std::vector<std::string>& walkableTags);

}  // namespace eng
