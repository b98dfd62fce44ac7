#pragma once
// Mass distribution of a body's colliders: where the centre of mass lies and the inertia about
// it, sharing the body's mass between the solid colliders by volume.
#include <span>

#include "engine/core/math.h"

namespace eng {

class PhysicsShape;

struct ShapeMass {
    float volume = 0.0f;                // m³
    Vec3 center{0.0f};                  // shape centre, body object space
    Quat rotation = identityRotation(); // shape axes in body space
    Vec3 unitInertia{0.0f};             // principal inertia per kilogram about the centre, shape axes
};

ShapeMass shapeMass(const PhysicsShape& shape);
// Volume-weighted centre; the origin when there are no parts.
Vec3 centroidOf(std::span<const ShapeMass> parts);
// Diagonal inertia (kg·m², body axes) about center; products of inertia are dropped. Without
// parts the body counts as a one-metre cube.
Vec3 inertiaAbout(std::span<const ShapeMass> parts, float mass, Vec3 center);

}  // namespace eng
