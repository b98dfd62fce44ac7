#pragma once
// A procedural mesh as content describes it: a shape name and its measures, and for the parts
// of a compound, where the part sits and which material slot paints it.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_data.h"

namespace eng {

struct MeshShape {
    static constexpr bool isRecord = true;

    std::string shape = "box";       // box, cylinder, sphere, capsule, plane, ramp, extrusion
    Vec3 size{1.0f};                 // metres: box and ramp edges; plane uses x and z
    float radius = 0.5f;             // metres: cylinder, sphere, capsule
    float height = 1.0f;             // metres: cylinder; capsule (full height, caps included)
    int segments = 24;               // round shapes: around the axis
    std::vector<Vec2> outline;       // extrusion: the outline in the xy plane, metres
    float depth = 1.0f;              // extrusion: metres along z
    Vec3 position{0.0f};             // parts of a compound: placement in the renderer's space
    Quat rotation = identityRotation();
    Vec3 scale{1.0f};
    int material = 0;                // parts of a compound: material slot
};

bool isKnownShape(std::string_view shape);

// The mesh of one shape at a detail level: 0 full, each level after it with half the segments
// (never fewer than 6). Unknown shapes give an empty mesh.
MeshData makeShape(const MeshShape& shape, int detail = 0);
// The parts merged, each placed and in its slot.
MeshData makeCompound(std::span<const MeshShape> parts, int detail = 0);
// Detail levels beyond the first worth making: 2 when any part is round, else 0.
int lowerDetailLevels(std::span<const MeshShape> parts);

// A text naming the mesh the parts make, for sharing one upload between equal renderers.
std::string shapeKey(std::span<const MeshShape> parts);

}  // namespace eng
