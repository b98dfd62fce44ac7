// Ray and sphere casts of PhysicsSystem, answered with the hit collider components.
#include "engine/physics/collider.h"
#include "engine/physics/physics_shape.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"

namespace eng {
namespace {

// Turns a shape hit into a component hit. The shape's userData must hold a Collider pointer, since
// the cast from void* checks nothing. The rigid body is taken from the collider, not from
// hit.body, and both stay null when the shape is missing or carries no owner.
RaycastHit toSceneHit(const RayHit& hit) {
    RaycastHit out;
    out.point = hit.point;
    out.normal = hit.normal;
    out.distance = hit.distance;
    out.collider = hit.shape ? static_cast<Collider*>(hit.shape->userData()) : nullptr;
    out.rigidbody = out.collider ? out.collider->attachedRigidbody() : nullptr;
    return out;
}

// ignoreBody keeps its null default, so these casts cannot leave out the caster's own body;
// callers have to filter by layer or by result.
RayQuery queryOf(std::uint32_t layerMask, bool hitTriggers) {
    RayQuery q;
    q.layerMask = layerMask;
    q.hitTriggers = hitTriggers;
    return q;
}

}  // namespace

std::optional<RaycastHit> PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask, bool hitTriggers) const {
    const auto hit = physics_->rayCast(origin, direction, maxDistance, queryOf(layerMask, hitTriggers));
    if (!hit) return std::nullopt;
    return toSceneHit(*hit);
}

void PhysicsSystem::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::vector<RaycastHit>& hits,
                               std::uint32_t layerMask, bool hitTriggers) const {
    // The raw hits go into a member buffer that is reused between calls, although the method is
    // const, so calls on one system must not overlap.
    physics_->rayCastAll(origin, direction, maxDistance, scratchHits_, queryOf(layerMask, hitTriggers));
    // Results replace whatever the caller's vector held, while its capacity is kept for repeated
    // queries.
    hits.clear();
    for (const RayHit& h : scratchHits_) hits.push_back(toSceneHit(h));
}

std::optional<RaycastHit> PhysicsSystem::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                    std::uint32_t layerMask, bool hitTriggers) const {
    const auto hit = physics_->sphereCast(origin, radius, direction, maxDistance, queryOf(layerMask, hitTriggers));
    if (!hit) return std::nullopt;
    return toSceneHit(*hit);
}

}  // namespace eng
