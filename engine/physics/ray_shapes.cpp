/*
 * Solves ray hits on boxes, spheres and capsules in closed form. intersectRay moves the ray into
 * the shape's own frame, where the shape is centred on the origin and aligned with the axes, lets
 * one helper find the nearest entry, then turns the normal back to world space. Moving and
 * rotating the ray keeps lengths, so the local distance is also the world distance. The helpers
 * share no state.
 */
#include "engine/physics/ray_shapes.h"

#include <cmath>
#include <limits>

#include "engine/physics/physics_shape.h"

namespace eng {
namespace {

// Nearest entry of a ray into a sphere; false when it starts inside or misses.
bool raySphere(Vec3 o, Vec3 d, Vec3 center, float radius, float& t) {
    // Solves |m + t d| = radius, a quadratic whose leading term is 1 only because d is unit
    // length. From (0, 0, -5) along +z at a radius of 1: c = 24, b = -5, disc = 1, so t = 5 - 1 =
    // 4.
    const Vec3 m = o - center;
    const float c = glm::dot(m, m) - radius * radius;
    if (c <= 0.0f) return false;
    const float b = glm::dot(m, d);
    // The start is outside here, so a positive b means the ray is heading away from the sphere.
    if (b > 0.0f) return false;
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return true;
}

// Intersects the ray with three pairs of parallel faces and keeps the latest entry and the
// earliest exit. With half 1, a ray from x = -3 along +x enters at 2 and leaves at 4, giving the
// normal -x.
bool rayBox(Vec3 o, Vec3 d, Vec3 half, float& t, Vec3& normal) {
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int axis = -1;
    float side = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing by d[i] would blow up, and the pair can only
        // rule the ray out.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float t0 = (-half[i] - o[i]) * inv;
        float t1 = (half[i] - o[i]) * inv;
        float s = -1.0f;
        if (t0 > t1) {
            std::swap(t0, t1);
            // A ray running towards negative i enters through the positive face, so the normal
            // flips with the swap.
            s = 1.0f;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            side = s;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    // A negative entry also covers a box that lies wholly behind the origin.
    if (axis < 0 || enter < 0.0f) return false;  // starts inside
    t = enter;
    normal = Vec3(0.0f);
    normal[axis] = side;
    return true;
}

// Capsule along local y: cylinder of half length h between two end spheres.
bool rayCapsule(Vec3 o, Vec3 d, float radius, float h, float& t, Vec3& normal) {
    // How far the origin lies beyond the end of the axis segment; with the x and z offsets it
    // gives the squared distance to that segment.
    const float inside = std::max(std::fabs(o.y) - h, 0.0f);
    if (o.x * o.x + o.z * o.z + inside * inside <= radius * radius) return false;
    float best = std::numeric_limits<float>::infinity();
    const float a = d.x * d.x + d.z * d.z;
    // A ray along the axis never crosses the side, and dividing by a would fail.
    if (a > 1e-12f) {
        const float b = o.x * d.x + o.z * d.z;
        const float c = o.x * o.x + o.z * o.z - radius * radius;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            const float tc = (-b - std::sqrt(disc)) / a;
            const float y = o.y + d.y * tc;
            // The quadratic describes an endless cylinder, so hits beyond the half length are
            // dropped.
            if (tc >= 0.0f && std::fabs(y) <= h) {
                best = tc;
                const Vec3 p = o + d * tc;
                normal = glm::normalize(Vec3(p.x, 0.0f, p.z));
            }
        }
    }
    for (float end : {-h, h}) {
        float ts = 0.0f;
        const Vec3 center(0.0f, end, 0.0f);
        if (raySphere(o, d, center, radius, ts) && ts < best) {
            const Vec3 p = o + d * ts;
            if ((end > 0.0f && p.y >= h) || (end < 0.0f && p.y <= -h)) {
                best = ts;
                normal = glm::normalize(p - center);
            }
        }
    }
    if (!std::isfinite(best)) return false;
    t = best;
    return true;
}

}  // namespace

RayShapeResult intersectRay(const PhysicsShape& shape, Vec3 origin, Vec3 direction, float maxDistance,
                            float& distance, Vec3& normal) {
    if (shape.type() == ShapeType::Mesh) return RayShapeResult::Unsupported;
    const Quat rotation = shape.worldRotation();
    // The conjugate is the inverse only for a unit quaternion.
    const Quat inverse = glm::conjugate(rotation);
    const Vec3 o = inverse * (origin - shape.worldPosition());
    const Vec3 d = inverse * direction;
    float t = 0.0f;
    Vec3 n(0.0f);
    bool hit = false;
    switch (shape.type()) {
    case ShapeType::Box: hit = rayBox(o, d, shape.size() * 0.5f, t, n); break;
    case ShapeType::Sphere:
        hit = raySphere(o, d, Vec3(0.0f), shape.radius(), t);
        if (hit) n = glm::normalize(o + d * t);
        break;
    // Half the straight part: a height of 2 and a radius of 0.5 give 0.5.
    case ShapeType::Capsule: hit = rayCapsule(o, d, shape.radius(), 0.5f * shape.height() - shape.radius(), t, n); break;
    case ShapeType::Mesh: break;
    }
    // distance and normal are left untouched on a miss.
    if (!hit || t > maxDistance) return RayShapeResult::Miss;
    distance = t;
    normal = rotation * n;
    return RayShapeResult::Hit;
}

}  // namespace eng
