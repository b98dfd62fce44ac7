// Collision and trigger callbacks of PhysicsSystem: the step's events are first resolved to
// collider handles, so callbacks may switch off, move or destroy anything without harm.
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_shape.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"

namespace eng {
namespace {

// The cast from the shape's user data is unchecked, so that pointer must hold a Collider or null.
// Null passes through, and deliver skips an event when either side resolves to it.
Collider* colliderOf(const PhysicsShape* shape) {
    return shape ? static_cast<Collider*>(shape->userData()) : nullptr;
}

}  // namespace

// Activity is tested once, before the round starts. argument is type-erased: the lambda in call
// must cast it back to what the caller passed, a Collision for contacts and a Collider for
// triggers.
void PhysicsSystem::toComponents(GameObject& object, const char* what, ComponentCall call, const void* argument) {
    if (!object.activeInHierarchy()) return;
    // Handles, so a callback that destroys or adds components leaves the rest of the round intact.
    receivers_.clear();
    for (const auto& c : object.components()) receivers_.emplace_back(c.get());
    for (const Ref<Component>& ref : receivers_)
        if (Component* c = ref.get()) world_.guarded(*c, what, [&] { call(*c, argument); });
}

// Works in two passes: events are first copied into notes, then the callbacks go out, collisions
// before triggers. Calling back while iterating the event buffers would break once a callback
// destroyed a shape, as they are valid only until then.
void PhysicsSystem::deliver() {
    collisionNotes_.clear();
    triggerNotes_.clear();
    for (const CollisionEvent& e : physics_->collisionEvents()) {
        Collider* a = colliderOf(e.a);
        Collider* b = colliderOf(e.b);
        if (!a || !b) continue;
        CollisionNote note;
        note.phase = static_cast<std::uint8_t>(e.phase);
        note.a = a;
        note.b = b;
        // Only the index range is kept, not the points; deliverCollision looks them up again in
        // contactPoints().
        note.firstPoint = e.firstPoint;
        note.pointCount = e.pointCount;
        note.relativeVelocity = e.relativeVelocity;
        note.impulse = e.impulse;
        collisionNotes_.push_back(note);
    }
    for (const TriggerContact& e : physics_->triggerEvents()) {
        Collider* trigger = colliderOf(e.trigger);
        Collider* other = colliderOf(e.other);
        if (!trigger || !other) continue;
        triggerNotes_.push_back({static_cast<std::uint8_t>(e.phase), trigger, other});
    }
    for (const CollisionNote& note : collisionNotes_) {
        deliverCollision(note, true);
        deliverCollision(note, false);
    }
    for (const TriggerNote& note : triggerNotes_) {
        // The trigger's body hears of the collider that came in, and that collider's body of the trigger.
        if (Collider* trigger = note.trigger.get())
            if (Collider* other = note.other.get()) deliverTrigger(note.phase, *trigger, *other);
        // Both handles are fetched again, because callbacks of the first direction may have
        // destroyed either collider.
        if (Collider* other = note.other.get())
            if (Collider* trigger = note.trigger.get()) deliverTrigger(note.phase, *other, *trigger);
    }
}

void PhysicsSystem::deliverCollision(const CollisionNote& note, bool sideA) {
    Collider* self = sideA ? note.a.get() : note.b.get();
    Collider* other = sideA ? note.b.get() : note.a.get();
    // A collider destroyed by an earlier callback gives null here, which drops this side of the
    // contact.
    if (!self || !other) return;
    Collision c;
    c.collider = other;
    c.thisCollider = self;
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = &other->gameObject();
    // Events give b's velocity relative to a, the impulse on a and normals from b towards a.
    c.relativeVelocity = sideA ? note.relativeVelocity : -note.relativeVelocity;
    // With an impulse of (0, 5, 0) on a, side A hears (0, 5, 0) and side B hears (0, -5, 0).
    c.impulse = sideA ? note.impulse : -note.impulse;
    const auto all = physics_->contactPoints();
    std::span<const ContactPoint> points;
    // A range that does not fit the buffer gives an empty span instead of reading past its end.
    // Exit events have start and count 0, so they arrive without points too.
    if (note.firstPoint + note.pointCount <= all.size()) points = all.subspan(note.firstPoint, note.pointCount);
    if (sideA) {
        c.contacts = points;
    } else {
        // The world's points also serve side A, so the normals are turned in a copy. c.contacts
        // then views flippedPoints_, which the next side B delivery overwrites.
        flippedPoints_.assign(points.begin(), points.end());
        for (ContactPoint& p : flippedPoints_) p.normal = -p.normal;
        c.contacts = flippedPoints_;
    }
    GameObject& target = self->bodyObject();
    switch (static_cast<ContactPhase>(note.phase)) {
    case ContactPhase::Enter:
        toComponents(target, "onCollisionEnter",
                     [](Component& r, const void* a) { r.onCollisionEnter(*static_cast<const Collision*>(a)); }, &c);
        break;
    case ContactPhase::Stay:
        toComponents(target, "onCollisionStay",
                     [](Component& r, const void* a) { r.onCollisionStay(*static_cast<const Collision*>(a)); }, &c);
        break;
    case ContactPhase::Exit:
        toComponents(target, "onCollisionExit",
                     [](Component& r, const void* a) { r.onCollisionExit(*static_cast<const Collision*>(a)); }, &c);
        break;
    }
}

// receiver only picks the object to call; the callbacks are handed other. deliver swaps the two
// roles for its second call, so receiver need not be the trigger.
void PhysicsSystem::deliverTrigger(std::uint8_t phase, Collider& receiver, Collider& other) {
    GameObject& target = receiver.bodyObject();
    switch (static_cast<ContactPhase>(phase)) {
    case ContactPhase::Enter:
        toComponents(target, "onTriggerEnter",
                     [](Component& r, const void* a) { r.onTriggerEnter(*static_cast<const Collider*>(a)); }, &other);
        break;
    case ContactPhase::Stay:
        toComponents(target, "onTriggerStay",
                     [](Component& r, const void* a) { r.onTriggerStay(*static_cast<const Collider*>(a)); }, &other);
        break;
    case ContactPhase::Exit:
        toComponents(target, "onTriggerExit",
                     [](Component& r, const void* a) { r.onTriggerExit(*static_cast<const Collider*>(a)); }, &other);
        break;
    }
}

}  // namespace eng
