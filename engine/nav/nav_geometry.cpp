/*
 * Turns colliders into world-space input for a navigation mesh bake. gatherStaticColliders() walks
 * the object tree, skips what is disabled, a trigger or under a rigid body, and gives each
 * remaining collider an area from its object's tag. Box, sphere and capsule colliders go through
 * addBox(), which first tries an upright column and falls back to twelve triangles; mesh colliders
 * go through addTriangles(). Both paths grow the same bounds, which later set the extent of the
 * tile grid.
 */
#include "engine/nav/nav_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace eng {
namespace {

// The twelve triangles of a box over its eight corners; each is turned to face outwards below.
constexpr int boxTriangles[36] = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
                                  3, 2, 6, 3, 6, 7, 0, 3, 7, 0, 7, 4, 1, 5, 6, 1, 6, 2};

Vec3 vertexAt(const NavGeometry& g, int i) {
    return {g.vertices[i * 3], g.vertices[i * 3 + 1], g.vertices[i * 3 + 2]};
}

// Adds triangle (a, b, c), wound so that its normal cross(b - a, c - a) points along `outwards`.
void addFacing(NavGeometry& g, int a, int b, int c, Vec3 outwards, unsigned char area) {
    const Vec3 pa = vertexAt(g, a);
    const Vec3 n = glm::cross(vertexAt(g, b) - pa, vertexAt(g, c) - pa);
    // Swapping two corners reverses the cross product, so the winding comes out right even after a
    // mirroring transform.
    if (glm::dot(n, outwards) < 0.0f) std::swap(b, c);
    g.triangles.insert(g.triangles.end(), {a, b, c});
    g.areas.push_back(area);
}

void growBounds(NavGeometry& g, Vec3 p) {
    if (!g.hasBounds) {
        g.boundsMin = g.boundsMax = p;
        g.hasBounds = true;
        return;
    }
    g.boundsMin = glm::min(g.boundsMin, p);
    g.boundsMax = glm::max(g.boundsMax, p);
}

// The box as solid columns when its own y axis is the world's (turned about y only).
bool addUprightBox(NavGeometry& g, const Mat4& toWorld, Vec3 center, Vec3 size, unsigned char area) {
    const Vec3 ax = Vec3(toWorld[0]), ay = Vec3(toWorld[1]), az = Vec3(toWorld[2]);
    const float sx = glm::length(ax), sy = glm::length(ay), sz = glm::length(az);
    // True means there is nothing left to do, so a box scaled to zero along an axis adds neither
    // columns nor triangles.
    if (sx <= 0.0f || sy <= 0.0f || sz <= 0.0f) return true;   // flattened to nothing
    // The absolute value lets a box standing on its head count as upright too. 0.9999 is the
    // cosine of about 0.8 degrees, so a larger tilt goes back to addBox() before anything has been
    // added.
    if (std::abs(ay.y / sy) < 0.9999f) return false;
    NavBox b;
    const Vec3 c = Vec3(toWorld * Vec4(center, 1.0f));
    b.center = {c.x, c.z};
    b.axisX = glm::normalize(Vec2(ax.x, ax.z));
    b.half = {std::abs(size.x) * sx * 0.5f, std::abs(size.z) * sz * 0.5f};
    const float h = std::abs(size.y) * sy * 0.5f;
    b.bottom = c.y - h;
    b.top = c.y + h;
    b.area = area;
    // Half the world-aligned footprint, for the bounds only: a box with halves 1 and 1 turned by
    // 45 degrees reaches 0.71 + 0.71 = 1.41 along x and z.
    const Vec2 u = b.axisX * b.half.x, v = Vec2(-b.axisX.y, b.axisX.x) * b.half.y;
    const Vec2 reach = glm::abs(u) + glm::abs(v);
    g.boxes.push_back(b);
    growBounds(g, Vec3(b.center.x - reach.x, b.bottom, b.center.y - reach.y));
    growBounds(g, Vec3(b.center.x + reach.x, b.top, b.center.y + reach.y));
    return true;
}

void addVertex(NavGeometry& g, const Mat4& toWorld, Vec3 local) {
    const Vec3 p = Vec3(toWorld * Vec4(local, 1.0f));
    g.vertices.push_back(p.x);
    g.vertices.push_back(p.y);
    g.vertices.push_back(p.z);
    growBounds(g, p);
}

unsigned char areaFor(const GameObject& o, const std::vector<std::string>& walkableTags) {
    const auto it = std::find(walkableTags.begin(), walkableTags.end(), o.tag());
    if (it == walkableTags.end()) return 0;
    const auto index = it - walkableTags.begin();
    // The first matching tag wins. Index 0 gives area 1 and index 61 gives 62; a tag past the
    // limit falls back to 0 and blocks.
    return index < maxWalkableTags ? static_cast<unsigned char>(index + 1) : 0;
}

}  // namespace

void NavGeometry::addBox(const Mat4& toWorld, Vec3 center, Vec3 size, unsigned char area) {
    if (addUprightBox(*this, toWorld, center, size, area)) return;
    const int first = static_cast<int>(vertices.size() / 3);
    const Vec3 h = size * 0.5f;
    const Vec3 corners[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z},
                             {-h.x, h.y, -h.z},  {h.x, h.y, -h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    for (const Vec3& c : corners) addVertex(*this, toWorld, center + c);
    const Vec3 middle = Vec3(toWorld * Vec4(center, 1.0f));
    for (int t = 0; t < 36; t += 3) {
        const int a = first + boxTriangles[t], b = first + boxTriangles[t + 1], c = first + boxTriangles[t + 2];
        const Vec3 centroid = (vertexAt(*this, a) + vertexAt(*this, b) + vertexAt(*this, c)) / 3.0f;
        // A box is convex, so the way from its middle to a face's centroid points outwards.
        addFacing(*this, a, b, c, centroid - middle, area);
    }
}

void NavGeometry::addTriangles(const Mat4& toWorld, const std::vector<Vec3>& points, const std::vector<int>& indices,
                               unsigned char area) {
    // An open triangle soup has no inside: every face is taken as facing up, so a ramp walks
    // whichever way its content winds it.
    const int first = static_cast<int>(vertices.size() / 3);
    const int count = static_cast<int>(points.size());
    for (const Vec3& p : points) addVertex(*this, toWorld, p);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Indices are checked against this call's points, before the offset, so a bad one cannot
        // pick up a vertex of another shape.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;   // bad content
        addFacing(*this, first + a, first + b, first + c, Vec3(0.0f, 1.0f, 0.0f), area);
    }
}

NavGeometry gatherStaticColliders(const GameObject& root, const std::vector<std::string>& walkableTags) {
    NavGeometry g;
    std::vector<Collider*> colliders;
    root.componentsInChildren<Collider>(colliders);
    for (const Collider* c : colliders) {
        const GameObject& o = c->gameObject();
        if (!c->enabled || c->isTrigger || o.tryComponentInParent<RigidBody>()) continue;
        const Mat4 toWorld = o.transform().localToWorldMatrix();
        const unsigned char area = areaFor(o, walkableTags);
        if (const auto* box = dynamic_cast<const BoxCollider*>(c)) {
            g.addBox(toWorld, c->center, box->size, area);
        } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(c)) {
            g.addBox(toWorld, c->center, Vec3(sphere->radius * 2.0f), area);
        } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(c)) {
            const float d = capsule->radius * 2.0f;
            // A capsule is at least as tall as its two end caps, so a height of 1 with radius 0.75
            // gives a box 1.5 high.
            g.addBox(toWorld, c->center, Vec3(d, std::max(capsule->height, d), d), area);
        } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(c)) {
            // glm::translate multiplies on the right, so the centre is moved in the collider's own
            // space, before its rotation and scale.
            Mat4 shifted = glm::translate(toWorld, c->center);
            g.addTriangles(shifted, mesh->vertices, mesh->indices, area);
        }
    }
    return g;
}

}  // namespace eng
