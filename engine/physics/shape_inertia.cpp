/*
 * Reduces each collider to a volume, a pose and an inertia per kilogram, then combines those parts
 * into figures for the whole body. shapeMass makes a part, centroidOf finds the common centre, and
 * inertiaAbout sums the parts about a given centre, so the centre has to be settled first.
 */
#include "engine/physics/shape_inertia.h"

#include <algorithm>

#include "engine/physics/physics_shape.h"

namespace eng {
namespace {

// Solid box, per kilogram: a one-metre cube gives (1 + 1) / 12 = 1/6 on each axis.
Vec3 boxUnitInertia(Vec3 size) {
    const Vec3 s2 = size * size;
    return Vec3(s2.y + s2.z, s2.x + s2.z, s2.x + s2.y) / 12.0f;
}

// Weighs a cylinder and two half spheres by volume. A radius of 0.5 and a height of 2 leave a
// cylinder of length 1, shares of 0.6 and 0.4, and an axial value of 0.075 + 0.04 = 0.115. The
// 0.375 term arises because a half sphere's centroid lies 3/8 of the radius from its flat face.
Vec3 capsuleUnitInertia(float radius, float height) {
    const float cylinder = std::max(height - 2.0f * radius, 0.0f);
    const float r2 = radius * radius;
    const float cylinderVolume = cylinder * r2;               // times pi, which cancels
    const float capsVolume = 4.0f / 3.0f * r2 * radius;
    const float total = cylinderVolume + capsVolume;
    const float mc = cylinderVolume / total;
    const float mh = capsVolume / total;
    const float axial = mc * r2 * 0.5f + mh * 0.4f * r2;
    const float side = mc * (r2 * 0.25f + cylinder * cylinder / 12.0f) +
                       mh * (0.4f * r2 + cylinder * cylinder * 0.25f + 0.375f * cylinder * radius);
    return Vec3(side, axial, side);
}

}  // namespace

ShapeMass shapeMass(const PhysicsShape& shape) {
    ShapeMass part;
    part.volume = shape.volume();
    part.center = shape.localPosition();
    part.rotation = shape.localRotation();
    switch (shape.type()) {
    case ShapeType::Box:
    // A mesh is treated as a solid box of its size(), whatever its triangles look like.
    case ShapeType::Mesh: part.unitInertia = boxUnitInertia(shape.size()); break;
    case ShapeType::Sphere: part.unitInertia = Vec3(0.4f * shape.radius() * shape.radius()); break;
    case ShapeType::Capsule: part.unitInertia = capsuleUnitInertia(shape.radius(), shape.height()); break;
    }
    return part;
}

Vec3 centroidOf(std::span<const ShapeMass> parts) {
    float volume = 0.0f;
    Vec3 weighted(0.0f);
    for (const ShapeMass& p : parts) {
        volume += p.volume;
        weighted += p.center * p.volume;
    }
    // Also covers parts whose volumes are all zero, where the division would give NaN.
    return volume > 0.0f ? weighted / volume : Vec3(0.0f);
}

Vec3 inertiaAbout(std::span<const ShapeMass> parts, float mass, Vec3 center) {
    float volume = 0.0f;
    for (const ShapeMass& p : parts) volume += p.volume;
    // The same value boxUnitInertia gives for a unit cube: 12 kg yields 2 on each axis.
    if (parts.empty() || volume <= 0.0f) return Vec3(mass / 6.0f);
    Vec3 inertia(0.0f);
    for (const ShapeMass& p : parts) {
        const float m = mass * p.volume / volume;
        const glm::mat3 r = glm::mat3_cast(p.rotation);
        for (int k = 0; k < 3; ++k) {
            // Diagonal of R diag(I) R^T, element (k, j) of R is r[j][k].
            float rotated = 0.0f;
            for (int j = 0; j < 3; ++j) rotated += r[j][k] * r[j][k] * p.unitInertia[j];
            inertia[k] += m * rotated;
        }
        // Parallel axis theorem: moves the part's inertia from its own centre to the shared one.
        const Vec3 d = p.center - center;
        inertia += m * Vec3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y);
    }
    // Keeps each axis above zero, so the result can be inverted even for tiny masses.
    return glm::max(inertia, Vec3(1e-6f));
}

}  // namespace eng
