#pragma once
// Exact ray intersection with the primitive colliders. Bullet casts rays against convex shapes
// iteratively, which is centimetres off on large boxes, too coarse for a wheel's suspension.
#include "engine/core/math.h"

namespace eng {

class PhysicsShape;

enum class RayShapeResult { Miss, Hit, Unsupported };

// direction is unit length. A ray starting inside the shape misses it. On a hit, distance and
// normal (world) are set.
RayShapeResult intersectRay(const PhysicsShape& shape, Vec3 origin, Vec3 direction, float maxDistance,
                            float& distance, Vec3& normal);

}  // namespace eng
