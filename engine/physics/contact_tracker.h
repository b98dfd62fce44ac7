#pragma once
// Turns Bullet's contact manifolds into collision and trigger events: which pairs of colliders
// touch after a step, compared with the step before (enter, stay, exit). Pairs whose bodies are
// all asleep or static keep touching without stay events, as sleeping bodies report nothing.
// Every buffer is kept and reused, so a step allocates nothing once the buffers have grown to
// the scene's needs.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/contact_events.h"

class btDispatcher;
class btCollisionObject;
class btManifoldPoint;

namespace eng {

class PhysicsBody;
class PhysicsShape;

class ContactTracker {
public:
    void gather(btDispatcher& dispatcher);
    // Drops pairs that involve a shape or body about to be destroyed, without exit events.
    void forget(const PhysicsShape& shape);
    void forget(const PhysicsBody& body);

    std::span<const CollisionEvent> collisions() const { return collisionEvents_; }
    std::span<const TriggerContact> triggers() const { return triggerEvents_; }
    std::span<const ContactPoint> points() const { return points_; }

private:
    struct Touch {          // the touching points of two solid colliders in one manifold
        std::uint64_t key = 0;
        std::uint32_t order = 0;
        std::uint32_t firstPoint = 0;  // into rawPoints_
        std::uint32_t pointCount = 0;
        PhysicsShape* a = nullptr;
        PhysicsShape* b = nullptr;
        bool resting = false;          // both sides asleep or static: the pair lives on, no stay event
    };
    struct Overlap {        // a trigger overlapping some collider of another body
        std::uint64_t key = 0;
        std::uint32_t order = 0;
        PhysicsShape* trigger = nullptr;
        PhysicsShape* other = nullptr;
        PhysicsBody* otherBody = nullptr;
    };
    struct CollisionPair {
        std::uint64_t key = 0;
        PhysicsShape* a = nullptr;
        PhysicsShape* b = nullptr;
    };

    void collectCollisions();
    void collectTriggers();
    CollisionEvent eventFor(ContactPhase phase, std::size_t first, std::size_t end);

    void addPoint(PhysicsShape* s0, PhysicsShape* s1, const ContactPoint& point, std::uint32_t& order);
    void keepResting(const btCollisionObject* o0, const btCollisionObject* o1, const btManifoldPoint& p,
                     std::uint32_t& order);

    std::vector<Touch> touches_;
    std::vector<ContactPoint> rawPoints_;
    std::vector<Overlap> overlaps_;
    std::vector<CollisionPair> collisionPairs_;
    std::vector<CollisionPair> previousCollisionPairs_;
    std::vector<Overlap> triggerPairs_;
    std::vector<Overlap> previousTriggerPairs_;
    std::vector<CollisionEvent> collisionEvents_;
    std::vector<TriggerContact> triggerEvents_;
    std::vector<ContactPoint> points_;
};

}  // namespace eng
