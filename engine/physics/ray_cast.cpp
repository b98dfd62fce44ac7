// Ray and sphere casts of PhysicsWorld: Bullet's queries with our layer, trigger and
// ignore-body filters, resolved to the collider that was hit.
#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_bridge.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/ray_shapes.h"

namespace eng {
namespace {

// A finite limit also keeps the end point of the ray finite when the caller passes infinity.
constexpr float kLongestRay = 100000.0f;  // metres: "infinite" casts are clamped to this

// Validity is tested first, so a bad layer is never used as a shift count. Layer 3 with mask 8
// passes, since 8 >> 3 leaves the lowest bit set.
bool layerInMask(int layer, std::uint32_t mask) { return LayerMatrix::valid(layer) && ((mask >> layer) & 1u); }

// The coarse test for a whole Bullet object. An object that stands for one shape is judged by that
// shape, while a body passes if it shares at least one layer with the mask, so its shapes still
// have to be checked one by one with shapePasses.
bool objectPasses(const btCollisionObject* object, const RayQuery& query) {
    const PhysicsBody* body = bullet::bodyOf(object);
    if (!body || body == query.ignoreBody) return false;
    if (object->getUserIndex() == bullet::kShapeObject) {
        const auto* shape = static_cast<const PhysicsShape*>(object->getUserPointer());
        if (shape->isTrigger() && !query.hitTriggers) return false;
        return layerInMask(shape->layer(), query.layerMask);
    }
    return (BodyAccess::layerBits(*body) & query.layerMask) != 0;
}

bool shapePasses(const PhysicsShape* shape, const RayQuery& query) {
    return shape && layerInMask(shape->layer(), query.layerMask) && (!shape->isTrigger() || query.hitTriggers);
}

// Bullet may report the normal in the object's own space; the rotation part of the transform is
// then enough, because a direction has no position.
Vec3 worldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
    const btVector3 n = inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
    return glm::normalize(bullet::toVec3(n));
}

// Primitive colliders are intersected exactly here, while the broadphase offers them;
// meshes and hulls go on to Bullet's own ray test.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(const RayQuery& q, Vec3 origin, Vec3 direction, float length, std::vector<RayHit>* all)
        : query(q), from(origin), dir(direction), maxDistance(length), hits(all) {}

    // Bullet asks this for each object whose bounds the ray may cross. The answer is used to do
    // the exact tests on the spot, and true is returned only if some shape still needs Bullet's
    // narrow test.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!objectPasses(object, query)) return false;
        if (object->getUserIndex() == bullet::kShapeObject)
            return testExactly(static_cast<PhysicsShape*>(object->getUserPointer()), object);
        bool needsBullet = false;
        // testExactly stands on the left of the ||, so it runs for every solid shape even after
        // one has asked for Bullet.
        for (PhysicsShape* shape : BodyAccess::solids(*bullet::bodyOf(object)))
            needsBullet = testExactly(shape, object) || needsBullet;
        return needsBullet;
    }

    // True when Bullet has to test the shape.
    bool testExactly(PhysicsShape* shape, const btCollisionObject* object) const {
        if (!shapePasses(shape, query)) return false;
        float distance = 0.0f;
        Vec3 normal(0.0f);
        switch (intersectRay(*shape, from, dir, maxDistance, distance, normal)) {
        case RayShapeResult::Unsupported: return true;
        case RayShapeResult::Miss: return false;
        case RayShapeResult::Hit: break;
        }
        RayHit hit;
        hit.distance = distance;
        hit.point = from + dir * distance;
        hit.normal = normal;
        hit.shape = shape;
        hit.body = &shape->body();
        // Dividing by the ray length gives the same 0 to 1 scale as Bullet's hit fraction, so both
        // kinds of hit can compete: 5 metres along a 20 metre ray is 0.25.
        record(hit, distance / maxDistance, object);
        return false;
    }

    // Const because needsCollision is const in Bullet's interface; the cast is valid as the
    // collectors are created as non-const locals.
    void record(const RayHit& hit, float fraction, const btCollisionObject* object) const {
        auto& self = const_cast<RayCollector&>(*this);
        // When all hits are wanted, m_closestHitFraction stays as it was, so that a near hit does
        // not hide the ones behind it.
        if (hits) {
            hits->push_back(hit);
            self.m_collisionObject = object;
            return;
        }
        // Lowering the fraction lets Bullet skip whatever lies farther away. The comparison is
        // strict, so of two equally near hits the first one stays.
        if (fraction < m_closestHitFraction) {
            self.best = hit;
            self.m_closestHitFraction = fraction;
            self.m_collisionObject = object;
        }
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Without local shape info there is no child index, and -1 is passed on instead.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        PhysicsShape* shape = bullet::shapeOf(result.m_collisionObject, child);
        if (!shapePasses(shape, query) || shape->type() != ShapeType::Mesh) return m_closestHitFraction;
        RayHit hit;
        hit.distance = result.m_hitFraction * maxDistance;
        hit.point = from + dir * hit.distance;
        hit.normal = worldNormal(result.m_collisionObject, result.m_hitNormalLocal, normalInWorldSpace);
        hit.shape = shape;
        hit.body = &shape->body();
        record(hit, result.m_hitFraction, result.m_collisionObject);
        // The returned fraction tells Bullet how far it still has to look. While collecting all
        // hits it does not shrink, so one mesh can add several hits.
        return m_closestHitFraction;
    }

    // Held by reference, so a collector must not outlive the query it was built from.
    const RayQuery& query;
    Vec3 from;
    Vec3 dir;
    float maxDistance;
    std::vector<RayHit>* hits;
    RayHit best;
};

struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const RayQuery& q, float length) : query(q), maxDistance(length) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Sweeps have no exact test of their own, so each object that passes goes on to Bullet,
        // and single shapes are filtered in addSingleResult.
        return objectPasses(static_cast<const btCollisionObject*>(proxy->m_clientObject), query);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        PhysicsShape* shape = bullet::shapeOf(result.m_hitCollisionObject, child);
        if (!shapePasses(shape, query) || result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        // This is how far the sphere's centre travels, not the distance to the contact point. A
        // sphere of radius 0.5 moving straight at a wall 10 metres away stops at about 9.5; with a
        // maxDistance of 20 the fraction is 0.475.
        best.distance = result.m_hitFraction * maxDistance;
        best.point = bullet::toVec3(result.m_hitPointLocal);  // Bullet gives it in world space here
        best.normal = worldNormal(result.m_hitCollisionObject, result.m_hitNormalLocal, normalInWorldSpace);
        best.shape = shape;
        best.body = &shape->body();
        found = true;
        return m_closestHitFraction;
    }

    const RayQuery& query;
    float maxDistance;
    RayHit best;
    bool found = false;
};

// Normalises the direction and clamps the distance in place. Direction (0,0,2) with distance 10
// becomes (0,0,1) and still reaches 10 metres.
bool prepare(Vec3& direction, float& maxDistance) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused too, along with a zero direction and a
    // distance of zero or less.
    if (!(length > 1e-9f) || !(maxDistance > 0.0f)) return false;
    direction /= length;
    maxDistance = std::min(maxDistance, kLongestRay);
    return true;
}

}  // namespace

std::optional<RayHit> PhysicsWorld::rayCast(Vec3 origin, Vec3 direction, float maxDistance, const RayQuery& query) const {
    if (!prepare(direction, maxDistance)) return std::nullopt;
    RayCollector collector(query, origin, direction, maxDistance, nullptr);
    // The segment is exactly maxDistance long, which is what lets the collector turn fractions
    // into metres.
    const Vec3 to = origin + direction * maxDistance;
    dynamics_->rayTest(bullet::toBt(origin), bullet::toBt(to), collector);
    if (!collector.best.shape) return std::nullopt;
    return collector.best;
}

void PhysicsWorld::rayCastAll(Vec3 origin, Vec3 direction, float maxDistance, std::vector<RayHit>& hits,
                              const RayQuery& query) const {
    // Cleared before the input is checked, so a refused ray leaves an empty list and not the
    // previous results.
    hits.clear();
    if (!prepare(direction, maxDistance)) return;
    RayCollector collector(query, origin, direction, maxDistance, &hits);
    const Vec3 to = origin + direction * maxDistance;
    dynamics_->rayTest(bullet::toBt(origin), bullet::toBt(to), collector);
    // Hits arrive in the order in which the broadphase visits objects. Those at equal distance end
    // up in no particular order.
    std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
}

std::optional<RayHit> PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                               const RayQuery& query) const {
    if (!prepare(direction, maxDistance) || !(radius > 0.0f)) return std::nullopt;
    btSphereShape sphere(radius);
    SweepCollector collector(query, maxDistance);
    // Both transforms keep the identity rotation, so the sweep is a pure translation; turning a
    // sphere would change nothing.
    const btTransform from(btQuaternion::getIdentity(), bullet::toBt(origin));
    const btTransform to(btQuaternion::getIdentity(), bullet::toBt(origin + direction * maxDistance));
    dynamics_->convexSweepTest(&sphere, from, to, collector, 0.0f);
    if (!collector.found) return std::nullopt;
    return collector.best;
}

}  // namespace eng
