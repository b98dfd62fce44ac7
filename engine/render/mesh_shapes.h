#pragma once
// Procedural meshes. Every shape is centred on its bounding box's centre, with y up and z
// forward; sizes are metres. Flat faces have flat normals, round ones smooth normals; texture
// coordinates run 0..1 over each face (u right, v up, seen from outside).
#include <span>

#include "engine/render/mesh_data.h"

namespace eng {

// A box with the given edge lengths.
MeshData makeBox(Vec3 size = Vec3(1.0f));

// A cylinder around the y axis, with flat caps.
MeshData makeCylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);

MeshData makeSphere(float radius = 0.5f, int segments = 24, int rings = 16);

// A capsule around the y axis; height is the full height, caps included (at least 2 * radius).
MeshData makeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);

// A flat rectangle in the xz plane facing +y, split into subdivisions x subdivisions quads.
MeshData makePlane(Vec2 size = Vec2(10.0f), int subdivisions = 1);

// A wedge: size.x wide, rising from the bottom at -z to size.y high at +z over size.z metres;
// the high end is a vertical face.
MeshData makeRamp(Vec3 size = Vec3(2.0f, 1.0f, 4.0f));

// A 2D outline in the xy plane (either winding, simple polygon without holes) extruded along z
// from -depth / 2 to +depth / 2. The outline keeps its own coordinates (not recentred).
MeshData makeExtrusion(std::span<const Vec2> outline, float depth = 1.0f);

// One piece of a compound: a mesh placed by a transform, drawn with material slot `materialSlot`.
struct MeshPart {
    const MeshData* mesh = nullptr;
    Mat4 transform{1.0f};
    int materialSlot = 0;   // parts with the same slot become one sub-mesh
};

// Merges parts into one mesh with one sub-mesh per material slot (slot count = highest slot + 1).
MeshData mergeMeshes(std::span<const MeshPart> parts);

}  // namespace eng
