#pragma once
// How a collider is created on a body: geometry, local pose, trigger flag, layer and material.
#include <cstdint>
#include <span>

#include "engine/core/math.h"

namespace eng {

enum class ShapeType : std::uint8_t {
    Box,
    Sphere,
    Capsule,  // along its local y axis
    Mesh,     // triangles; on moving bodies only as its convex hull (convex = true)
};

struct ShapeSettings {
    ShapeType type = ShapeType::Box;
    Vec3 size{1.0f};                          // metres, box edge lengths
    float radius = 0.5f;                      // metres, sphere and capsule
    float height = 2.0f;                      // metres, capsule end to end along local y (>= 2 * radius)
    std::span<const Vec3> vertices;           // mesh vertices in the shape's local space (copied)
    std::span<const std::uint32_t> indices;   // mesh triangles, three indices each (copied)
    bool convex = false;                      // use the mesh's convex hull
    Vec3 position{0.0f};                      // metres, shape centre in the body's object space
    Quat rotation = identityRotation();       // shape rotation in the body's object space
    bool trigger = false;                     // reports overlaps, never pushes
    bool enabled = true;
    int layer = 0;                            // 0..31, see LayerMatrix
    float friction = 0.6f;                    // averaged with the other collider's
    float bounce = 0.0f;                      // restitution 0..1, averaged with the other collider's
    void* userData = nullptr;                 // the owner's pointer (the scene layer's collider)
};

}  // namespace eng
