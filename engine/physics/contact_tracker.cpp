/*
 * Collects touches and trigger overlaps from Bullet's manifolds, sorts them by a 64-bit pair key
 * and merges them with the previous step's sorted pairs to find what began, lasted or ended.
 * gather drives this: it fills the raw buffers, then runs the collision and trigger passes, which
 * swap their pair lists ready for the next call. Those lists hold plain pointers across steps, so
 * forget has to run before a shape or body is destroyed. It erases in place and keeps the key
 * order the merge relies on.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/physics/bullet_bridge.h"

namespace eng {
namespace {

constexpr float kTouchDistance = 0.005f;    // metres: solid colliders this close count as touching
constexpr float kOverlapDistance = 0.0f;    // triggers need a real overlap

// The widening comes first because shifting a 32-bit value by 32 is undefined. Keys sort by high,
// then low: pairKey(3, 7) is 12884901895, below any key with high 4.
std::uint64_t pairKey(std::uint32_t high, std::uint32_t low) { return (std::uint64_t{high} << 32) | low; }

// Adds the spin about the centre of mass to the linear velocity: spin (0, 0, 2) at offset (1, 0,
// 0) contributes (0, 2, 0).
Vec3 velocityAt(const PhysicsBody& body, Vec3 point) {
    if (body.type() == BodyType::Static) return Vec3(0.0f);
    return BodyAccess::stepVelocity(body) +
           glm::cross(BodyAccess::stepAngularVelocity(body), point - body.worldCenterOfMass());
}

// std::sort is not stable, so order breaks ties and the entry gathered first stays at the head of
// its group.
template <typename T>
bool byKeyThenOrder(const T& x, const T& y) {
    return x.key != y.key ? x.key < y.key : x.order < y.order;
}

}  // namespace

void ContactTracker::gather(btDispatcher& dispatcher) {
    touches_.clear();
    overlaps_.clear();
    rawPoints_.clear();
    std::uint32_t order = 0;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int count = manifold->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        // Contacts between two inactive objects skip the point-by-point work. An object without
        // contact response rules this shortcut out, so such a pair is still checked for overlaps
        // while asleep.
        if (!o0->isActive() && !o1->isActive() && o0->hasContactResponse() && o1->hasContactResponse()) {
            keepResting(o0, o1, manifold->getContactPoint(0), order);
            continue;
        }
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& p = manifold->getContactPoint(j);
            PhysicsShape* s0 = bullet::shapeOf(o0, p.m_index0);
            PhysicsShape* s1 = bullet::shapeOf(o1, p.m_index1);
            if (!s0 || !s1) continue;
            // Two overlapping triggers give two entries, one for each trigger paired with the
            // other's body.
            if (s0->isTrigger() || s1->isTrigger()) {
                if (p.getDistance() > kOverlapDistance) continue;
                if (s0->isTrigger())
                    overlaps_.push_back({pairKey(s0->id(), s1->body().id()), order++, s0, s1, &s1->body()});
                if (s1->isTrigger())
                    overlaps_.push_back({pairKey(s1->id(), s0->body().id()), order++, s1, s0, &s0->body()});
                break;  // one overlapping point says enough
            }
            if (p.getDistance() > kTouchDistance) continue;
            ContactPoint point;
            point.point = 0.5f * (bullet::toVec3(p.getPositionWorldOnA()) + bullet::toVec3(p.getPositionWorldOnB()));
            point.normal = bullet::toVec3(p.m_normalWorldOnB);  // from the manifold's second object to its first
            point.separation = p.getDistance();
            point.impulse = p.getAppliedImpulse();
            addPoint(s0, s1, point, order);
        }
    }
    collectCollisions();
    collectTriggers();
}

// Records the pair without points, so that it stays in the pair list and does not turn into an
// Exit.
void ContactTracker::keepResting(const btCollisionObject* o0, const btCollisionObject* o1, const btManifoldPoint& p,
                                 std::uint32_t& order) {
    PhysicsShape* s0 = bullet::shapeOf(o0, p.m_index0);
    PhysicsShape* s1 = bullet::shapeOf(o1, p.m_index1);
    if (!s0 || !s1 || p.getDistance() > kTouchDistance) return;
    const bool firstIsA = s0->id() < s1->id();
    Touch t;
    t.a = firstIsA ? s0 : s1;
    t.b = firstIsA ? s1 : s0;
    t.key = pairKey(t.a->id(), t.b->id());
    t.order = order++;
    t.firstPoint = static_cast<std::uint32_t>(rawPoints_.size());
    t.resting = true;
    touches_.push_back(t);
}

void ContactTracker::addPoint(PhysicsShape* s0, PhysicsShape* s1, const ContactPoint& point, std::uint32_t& order) {
    const bool firstIsA = s0->id() < s1->id();
    PhysicsShape* a = firstIsA ? s0 : s1;
    PhysicsShape* b = firstIsA ? s1 : s0;
    rawPoints_.push_back(point);
    // The incoming normal points from s1 to s0; when s1 becomes a, it must be turned to keep
    // pointing from b to a.
    if (!firstIsA) rawPoints_.back().normal = -point.normal;
    // Extends the last touch only if its points end right before the new one. Points of the same
    // pair that turn up after another pair start a new touch, which collectCollisions groups by
    // key.
    if (!touches_.empty() && touches_.back().a == a && touches_.back().b == b &&
        touches_.back().firstPoint + touches_.back().pointCount + 1 == rawPoints_.size()) {
        ++touches_.back().pointCount;
        return;
    }
    Touch t;
    t.key = pairKey(a->id(), b->id());
    t.order = order++;
    t.firstPoint = static_cast<std::uint32_t>(rawPoints_.size() - 1);
    t.pointCount = 1;
    t.a = a;
    t.b = b;
    touches_.push_back(t);
}

// A pair's touches can lie apart in rawPoints_, so their points are copied side by side into
// points_, where one index range covers them. Normals point towards a, so impulses of 2 and 3
// along (0, 1, 0) add up to (0, 5, 0) on a. Relative velocity is taken at the first point and
// stays zero for a pair without points.
CollisionEvent ContactTracker::eventFor(ContactPhase phase, std::size_t first, std::size_t end) {
    const Touch& head = touches_[first];
    CollisionEvent e;
    e.phase = phase;
    e.a = head.a;
    e.b = head.b;
    e.firstPoint = static_cast<std::uint32_t>(points_.size());
    for (std::size_t i = first; i < end; ++i) {
        const Touch& t = touches_[i];
        for (std::uint32_t k = 0; k < t.pointCount; ++k) {
            const ContactPoint& p = rawPoints_[t.firstPoint + k];
            points_.push_back(p);
            e.impulse += p.normal * p.impulse;
        }
    }
    e.pointCount = static_cast<std::uint32_t>(points_.size()) - e.firstPoint;
    if (e.pointCount > 0) {
        const Vec3 where = points_[e.firstPoint].point;
        e.relativeVelocity = velocityAt(head.b->body(), where) - velocityAt(head.a->body(), where);
    }
    return e;
}

void ContactTracker::collectCollisions() {
    std::sort(touches_.begin(), touches_.end(), byKeyThenOrder<Touch>);
    collisionEvents_.clear();
    points_.clear();
    collisionPairs_.clear();
    std::size_t previous = 0;
    std::size_t i = 0;
    // Walks this step's groups and the previous pairs together in key order. Previous keys 2 and 5
    // against current keys 5 and 9 give Exit for 2, Stay for 5 and Enter for 9.
    while (i < touches_.size()) {
        std::size_t end = i + 1;
        while (end < touches_.size() && touches_[end].key == touches_[i].key) ++end;
        const std::uint64_t key = touches_[i].key;
        while (previous < previousCollisionPairs_.size() && previousCollisionPairs_[previous].key < key) {
            const CollisionPair& gone = previousCollisionPairs_[previous++];
            collisionEvents_.push_back({ContactPhase::Exit, gone.a, gone.b});
        }
        const bool stays = previous < previousCollisionPairs_.size() && previousCollisionPairs_[previous].key == key;
        if (stays) ++previous;
        bool resting = true;
        for (std::size_t k = i; k < end; ++k) resting = resting && touches_[k].resting;
        // One touch that is not resting is enough for a Stay. A pair first seen at rest still gets
        // its Enter, without points.
        if (!(stays && resting)) collisionEvents_.push_back(eventFor(stays ? ContactPhase::Stay : ContactPhase::Enter, i, end));
        // Stored even when no event was sent; otherwise the next step would take the pair for a
        // new one and report Enter again.
        collisionPairs_.push_back({key, touches_[i].a, touches_[i].b});
        i = end;
    }
    for (; previous < previousCollisionPairs_.size(); ++previous) {
        const CollisionPair& gone = previousCollisionPairs_[previous];
        collisionEvents_.push_back({ContactPhase::Exit, gone.a, gone.b});
    }
    std::swap(collisionPairs_, previousCollisionPairs_);
}

// The same merge as in collectCollisions, but without a resting case: a lasting overlap gives a
// Stay. The first overlap of a group supplies the reported collider.
void ContactTracker::collectTriggers() {
    std::sort(overlaps_.begin(), overlaps_.end(), byKeyThenOrder<Overlap>);
    triggerEvents_.clear();
    triggerPairs_.clear();
    std::size_t previous = 0;
    std::size_t i = 0;
    while (i < overlaps_.size()) {
        const Overlap& pair = overlaps_[i];
        while (i < overlaps_.size() && overlaps_[i].key == pair.key) ++i;
        while (previous < previousTriggerPairs_.size() && previousTriggerPairs_[previous].key < pair.key) {
            const Overlap& gone = previousTriggerPairs_[previous++];
            triggerEvents_.push_back({ContactPhase::Exit, gone.trigger, gone.other, gone.otherBody});
        }
        const bool stays = previous < previousTriggerPairs_.size() && previousTriggerPairs_[previous].key == pair.key;
        if (stays) ++previous;
        triggerEvents_.push_back({stays ? ContactPhase::Stay : ContactPhase::Enter, pair.trigger, pair.other, pair.otherBody});
        triggerPairs_.push_back(pair);
    }
    for (; previous < previousTriggerPairs_.size(); ++previous) {
        const Overlap& gone = previousTriggerPairs_[previous];
        triggerEvents_.push_back({ContactPhase::Exit, gone.trigger, gone.other, gone.otherBody});
    }
    std::swap(triggerPairs_, previousTriggerPairs_);
}

void ContactTracker::forget(const PhysicsShape& shape) {
    const PhysicsShape* s = &shape;
    std::erase_if(previousCollisionPairs_, [s](const CollisionPair& p) { return p.a == s || p.b == s; });
    std::erase_if(collisionEvents_, [s](const CollisionEvent& e) { return e.a == s || e.b == s; });
    std::erase_if(previousTriggerPairs_, [s](const Overlap& p) { return p.trigger == s; });
    std::erase_if(triggerEvents_, [s](const TriggerContact& e) { return e.trigger == s || e.other == s; });
    // A body that still overlaps a trigger through another collider keeps its pair.
    for (Overlap& p : previousTriggerPairs_) {
        if (p.other != s) continue;
        // Null marks a pair whose body has no other shape to stand in; the sweep after the loop
        // removes it.
        p.other = nullptr;
        for (PhysicsShape* candidate : p.otherBody->shapes())
            if (candidate != s) {
                p.other = candidate;
                break;
            }
    }
    std::erase_if(previousTriggerPairs_, [](const Overlap& p) { return p.other == nullptr; });
}

void ContactTracker::forget(const PhysicsBody& body) {
    for (PhysicsShape* shape : body.shapes()) forget(*shape);
    const PhysicsBody* b = &body;
    // Forgetting the shapes one by one is not enough: with shapes A and B, dropping A moves the
    // pair to B, and dropping B moves it back to A, since the body still lists both. This sweep
    // removes it by body.
    std::erase_if(previousTriggerPairs_, [b](const Overlap& p) { return p.otherBody == b; });
    std::erase_if(triggerEvents_, [b](const TriggerContact& e) { return e.otherBody == b; });
}

}  // namespace eng
