// The 2D side of PhysicsSystem: bodies, box colliders and joints on Box2D, their poses in the
// x-y plane of the scene (turning about z), and the 2D enter callbacks.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/physics_body_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/physics/scene_pose.h"

namespace eng {
namespace {

// Turn about the scene's z axis, in degrees, of a rotation that turns only about z.
float angleAboutZ(Quat q) { return glm::degrees(2.0f * std::atan2(q.z, q.w)); }
// Inverse of angleAboutZ, up to whole turns: 90 gives z and w of about 0.707 each, whose atan2 is
// 45 degrees, doubled back to 90.
Quat aboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0.0f, 0.0f, 1.0f)); }

// The cast from void* adjusts nothing, so userData has to be stored as a Collider2D*, as
// placeCollider2D does, and not as a pointer to a derived type.
Collider2D* colliderOf(const PhysicsShape2D* shape) {
    return shape ? static_cast<Collider2D*>(shape->userData()) : nullptr;
}

}  // namespace

// Creates the Box2D body from the component's fields and world pose, then takes over the colliders
// below it. A second call while the body exists does nothing.
void PhysicsSystem::addRigidBody2D(RigidBody2D& body) {
    if (body.body_) return;
    Vec3 position(0.0f);
    Quat rotation = identityRotation();
    worldPose(body.transform(), position, rotation);
    Body2DSettings s;
    s.type = body.isKinematic ? BodyType::Kinematic : BodyType::Dynamic;
    s.position = Vec2(position.x, position.y);
    s.angle = angleAboutZ(rotation);
    s.mass = body.mass;
    s.gravityScale = body.gravityScale;
    s.drag = body.drag;
    s.angularDrag = body.angularDrag;
    s.fixedRotation = body.fixedRotation;
    s.userData = &body;
    body.body_ = &physics2D_->createBody(s);
    // The pose just given to the body counts as already synced, so step2D won't take it for a move
    // made by the game.
    body.syncedPosition_ = position;
    body.syncedRotation_ = rotation;
    rigidBodies2D_.push_back(&body);
    // Has to follow the assignment of body_, because placeCollider2D turns away a collider whose
    // nearest rigid body has none yet.
    claimBelow2D(body);
}

// Takes the body out of the simulation while its colliders stay registered. They go to the waiting
// list, since they may yet belong on a body further up or on a static one.
void PhysicsSystem::removeRigidBody2D(RigidBody2D& body) {
    std::erase(rigidBodies2D_, &body);
    if (!body.body_) return;
    for (Collider2D* c : colliders2D_)
        if (c->owner_ == &body) {
            // Only the pointers are dropped here; the shapes go with their body in destroyBody
            // below.
            c->shape_ = nullptr;
            c->owner_ = nullptr;
            // A collider queued twice could be placed twice, and the second shape would overwrite
            // the only pointer to the first.
            if (std::find(waitingColliders2D_.begin(), waitingColliders2D_.end(), c) == waitingColliders2D_.end())
                waitingColliders2D_.push_back(c);
        }
    // Joints go before the body: Box2D deletes a body's joints along with it, which would leave
    // joint_ dangling. The pointer to a pointer lets one piece of code clear joint_ in either
    // joint type.
    for (Component* j : joints2D_) {
        PhysicsJoint2D** joint = nullptr;
        if (auto* spring = dynamic_cast<SpringJoint2D*>(j)) joint = &spring->joint_;
        if (auto* hinge = dynamic_cast<HingeJoint2D*>(j)) joint = &hinge->joint_;
        if (!joint || !*joint) continue;
        if (&(*joint)->bodyA() == body.body_ || (*joint)->tryBodyB() == body.body_) {
            physics2D_->destroyJoint(**joint);
            *joint = nullptr;
        }
    }
    physics2D_->destroyBody(*body.body_);
    body.body_ = nullptr;
}

// Moves onto this body the registered colliders that now have it as their nearest rigid body,
// whether they sat on a static body, on a body higher up or in the waiting list.
void PhysicsSystem::claimBelow2D(RigidBody2D& body) {
    scratchColliders2D_.clear();
    body.gameObject().componentsInChildren<Collider2D>(scratchColliders2D_, true);
    for (Collider2D* c : scratchColliders2D_) {
        if (!c->registered_ || c->owner_ == &body) continue;
        // The walk stops at the first RigidBody2D component, whether or not its Box2D body exists,
        // so a nested rigid body that has yet to wake still keeps its colliders.
        RigidBody2D* nearest = nullptr;
        for (const Transform* t = &c->transform(); t && !nearest; t = t->parent())
            nearest = t->gameObject().tryComponent<RigidBody2D>();
        if (nearest != &body) continue;
        if (c->shape_) {
            c->shape_->body().destroyShape(*c->shape_);
            c->shape_ = nullptr;
            if (!c->owner_) {
                const auto it = staticIndex2D_.find(&c->gameObject());
                if (it != staticIndex2D_.end()) --statics2D_[it->second].colliders;
            }
        }
        // Cleared only now because the static check above reads it. The result of placeCollider2D
        // can be ignored: this body has its body_ set, so the placing succeeds.
        c->owner_ = nullptr;
        placeCollider2D(*c);
        std::erase(waitingColliders2D_, c);
    }
}

// A collider that can't be placed yet waits for its rigid body. The registered_ flag blocks double
// listing and is also what claimBelow2D checks before it takes a collider.
void PhysicsSystem::addCollider2D(Collider2D& collider) {
    if (collider.registered_) return;
    collider.registered_ = true;
    colliders2D_.push_back(&collider);
    if (!placeCollider2D(collider)) waitingColliders2D_.push_back(&collider);
}

// Works for placed and waiting colliders alike. Removing the last collider counted on a static
// body destroys that body too, while a rigid body only loses the shape.
void PhysicsSystem::removeCollider2D(Collider2D& collider) {
    if (!collider.registered_) return;
    collider.registered_ = false;
    if (collider.shape_) {
        PhysicsBody2D& body = collider.shape_->body();
        body.destroyShape(*collider.shape_);
        if (!collider.owner_) {
            const auto it = staticIndex2D_.find(&collider.gameObject());
            if (it != staticIndex2D_.end() && --statics2D_[it->second].colliders == 0) {
                physics2D_->destroyBody(body);
                // Copied out first, since erasing the map entry invalidates the iterator.
                const std::size_t index = it->second;
                staticIndex2D_.erase(it);
                // Fills the gap with the last entry to keep the indices dense: with three entries,
                // removing index 0 moves entry 2 into slot 0 and maps its object to 0. If the
                // removed entry is itself the last, this must be skipped, or the erased object
                // would go back into the map.
                if (index + 1 != statics2D_.size()) {
                    statics2D_[index] = statics2D_.back();
                    staticIndex2D_[statics2D_[index].object] = index;
                }
                statics2D_.pop_back();
            }
        }
    }
    collider.shape_ = nullptr;
    collider.owner_ = nullptr;
    std::erase(colliders2D_, &collider);
    std::erase(waitingColliders2D_, &collider);
}

// Builds the shape on the nearest rigid body at or above the collider's object, or on a static
// body if there is none. Returns false, with nothing changed, when that rigid body has no Box2D
// body yet. Any old shape must be gone before the call, because shape_ is overwritten.
bool PhysicsSystem::placeCollider2D(Collider2D& collider) {
    RigidBody2D* owner = nullptr;
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        if (RigidBody2D* b = t->gameObject().tryComponent<RigidBody2D>()) {
            if (!b->body_) return false;  // it will claim this collider when it wakes
            owner = b;
            break;
        }
    const Vec3 scale = collider.transform().lossyScale();
    Box2DShapeSettings s = collider.describe(scale);
    // The scale is folded into the shape here, as a Box2D body has none: offset (1, 0) under scale
    // (2, 1) becomes (2, 0).
    Vec2 offset = collider.offset * Vec2(scale.x, scale.y);
    float angle = 0.0f;
    PhysicsBody2D* body = nullptr;
    if (owner) {
        Vec3 position(0.0f);
        Quat rotation = identityRotation();
        relativePose(collider.transform(), owner->transform(), position, rotation);
        angle = angleAboutZ(rotation);
        const Quat turn = aboutZ(angle);
        // Brings the offset into the owner's frame. An offset of (2, 0) on a collider turned by 90
        // degrees and sitting at (0, 3) from the owner turns to (0, 2) and ends at (0, 5).
        const Vec3 turned = turn * Vec3(offset, 0.0f);
        offset = Vec2(position.x + turned.x, position.y + turned.y);
        body = owner->body_;
    } else {
        GameObject& object = collider.gameObject();
        // Static colliders on the same object share one body and are counted on it. That body
        // takes the object's own pose, so the offset needs only the scale and the angle stays 0.
        if (auto it = staticIndex2D_.find(&object); it != staticIndex2D_.end()) {
            ++statics2D_[it->second].colliders;
            body = statics2D_[it->second].body;
        } else {
            StaticBody2D entry;
            entry.object = &object;
            worldPose(object.transform(), entry.position, entry.rotation);
            Body2DSettings bs;
            bs.type = BodyType::Static;
            bs.position = Vec2(entry.position.x, entry.position.y);
            bs.angle = angleAboutZ(entry.rotation);
            entry.body = &physics2D_->createBody(bs);
            entry.colliders = 1;
            // Read before the push, so the size is the index the entry is about to get.
            staticIndex2D_[&object] = statics2D_.size();
            statics2D_.push_back(entry);
            body = entry.body;
        }
    }
    s.offset = offset;
    s.angle = angle;
    s.trigger = collider.isTrigger;
    s.layer = collider.gameObject().layer;
    s.userData = &collider;
    collider.shape_ = &body->createBox(s);
    // A null owner marks the shape as static, which tells removeCollider2D and claimBelow2D to
    // adjust the static body's count.
    collider.owner_ = owner;
    return true;
}

// Only queues the joint, because either of its rigid bodies may not have a Box2D body yet and
// placeJoint2D can't build without them.
void PhysicsSystem::addJoint2D(SpringJoint2D& joint) {
    joints2D_.push_back(&joint);
    waitingJoints2D_.push_back(&joint);
}

void PhysicsSystem::addJoint2D(HingeJoint2D& joint) {
    joints2D_.push_back(&joint);
    waitingJoints2D_.push_back(&joint);
}

// joint_ is null if the joint was never built or if removeRigidBody2D has already destroyed it.
void PhysicsSystem::removeJoint2D(SpringJoint2D& joint) {
    if (joint.joint_) physics2D_->destroyJoint(*joint.joint_);
    joint.joint_ = nullptr;
    std::erase(joints2D_, static_cast<Component*>(&joint));
    std::erase(waitingJoints2D_, static_cast<Component*>(&joint));
}

void PhysicsSystem::removeJoint2D(HingeJoint2D& joint) {
    if (joint.joint_) physics2D_->destroyJoint(*joint.joint_);
    joint.joint_ = nullptr;
    std::erase(joints2D_, static_cast<Component*>(&joint));
    std::erase(waitingJoints2D_, static_cast<Component*>(&joint));
}

// Returns false while a needed body is missing, so that trying again makes sense, and true once
// there is nothing left to try, which doesn't always mean a joint was made.
bool PhysicsSystem::placeJoint2D(Component& component) {
    RigidBody2D* own = component.gameObject().tryComponent<RigidBody2D>();
    if (!own || !own->body_) return false;
    if (auto* spring = dynamic_cast<SpringJoint2D*>(&component)) {
        RigidBody2D* connected = spring->connectedBody.get();
        // A reference with a non-zero index that finds no body is given up without a joint. Index
        // zero goes on with a null bodyB.
        if (spring->connectedBody.index() != 0 && !connected) return true;
        if (connected && !connected->body_) return false;
        SpringJoint2DSettings s;
        s.bodyA = own->body_;
        s.bodyB = connected ? connected->body_ : nullptr;
        s.anchorA = spring->anchor;
        s.anchorB = spring->connectedAnchor;
        s.distance = spring->distance;
        s.stiffness = spring->stiffness;
        s.damping = spring->damping;
        s.collideConnected = spring->enableCollision;
        s.userData = spring;
        spring->joint_ = &physics2D_->createSpringJoint(s);
        return true;
    }
    // Unchecked cast: what isn't a spring is taken for a hinge, so a third joint type needs its
    // own branch above.
    auto& hinge = static_cast<HingeJoint2D&>(component);
    RigidBody2D* connected = hinge.connectedBody.get();
    if (hinge.connectedBody.index() != 0 && !connected) return true;
    if (connected && !connected->body_) return false;
    HingeJoint2DSettings s;
    s.bodyA = own->body_;
    s.bodyB = connected ? connected->body_ : nullptr;
    s.anchor = hinge.anchor;
    s.useLimits = hinge.useLimits;
    s.lowerAngle = hinge.lowerAngle;
    s.upperAngle = hinge.upperAngle;
    s.useMotor = hinge.useMotor;
    s.motorSpeed = hinge.motorSpeed;
    s.maxMotorTorque = hinge.maxMotorTorque;
    s.collideConnected = hinge.enableCollision;
    s.userData = &hinge;
    hinge.joint_ = &physics2D_->createHingeJoint(s);
    return true;
}

// Pushes poses changed by the game into Box2D, steps, writes the results back to the transforms
// and only then calls the components. Notes are cleared before the early return so that none
// outlive their step.
void PhysicsSystem::step2D() {
    notes2D_.clear();
    if (rigidBodies2D_.empty() && colliders2D_.empty()) return;
    for (RigidBody2D* rb : rigidBodies2D_) {
        if (!rb->body_) continue;
        Vec3 position(0.0f);
        Quat rotation = identityRotation();
        worldPose(rb->transform(), position, rotation);
        // Any difference from the last synced pose means that something other than this function
        // moved the transform, so the body is put there before the step.
        if (position != rb->syncedPosition_ || rotation != rb->syncedRotation_) {
            rb->body_->setPose(Vec2(position.x, position.y), angleAboutZ(rotation));
            rb->syncedPosition_ = position;
            rb->syncedRotation_ = rotation;
        }
    }
    // The step doesn't move static bodies, so their poses are only pushed and have no matching
    // write-back below.
    for (StaticBody2D& s : statics2D_) {
        Vec3 position(0.0f);
        Quat rotation = identityRotation();
        worldPose(s.object->transform(), position, rotation);
        if (position == s.position && rotation == s.rotation) continue;
        s.body->setPose(Vec2(position.x, position.y), angleAboutZ(rotation));
        s.position = position;
        s.rotation = rotation;
    }
    physics2D_->step();
    for (RigidBody2D* rb : rigidBodies2D_) {
        if (!rb->body_ || rb->body_->isSleeping()) continue;
        const Vec2 p = rb->body_->position();
        // Box2D knows only x and y, so the depth comes from the last synced pose.
        const Vec3 position(p.x, p.y, rb->syncedPosition_.z);
        const Quat rotation = aboutZ(rb->body_->angle());
        if (position == rb->syncedPosition_ && rotation == rb->syncedRotation_) continue;
        rb->transform().setPositionAndRotation(position, rotation);
        // Read back rather than copied, since going through the parent's transform may round the
        // values; the exact comparison in the next step would take that for a move by the game.
        worldPose(rb->transform(), rb->syncedPosition_, rb->syncedRotation_);
    }
    // Contacts are copied into notes before any callback runs, because a callback may add or
    // remove colliders and bodies.
    for (const ContactEvent2D& e : physics2D_->events()) {
        if (e.phase != ContactPhase::Enter) continue;  // components hear 2D enters only
        Collider2D* a = colliderOf(e.a);
        Collider2D* b = colliderOf(e.b);
        if (!a || !b) continue;
        Note2D note;
        note.trigger = e.trigger;
        note.a = a;
        note.b = b;
        note.point = e.point;
        note.normal = e.normal;
        note.relativeVelocity = e.relativeVelocity;
        notes2D_.push_back(note);
    }
    for (const Note2D& note : notes2D_) {
        for (int side = 0; side < 2; ++side) {
            // Looked up afresh for each side, so a collider that an earlier callback got rid of is
            // skipped.
            Collider2D* self = side == 0 ? note.a.get() : note.b.get();
            Collider2D* other = side == 0 ? note.b.get() : note.a.get();
            if (!self || !other) continue;
            GameObject& target = self->bodyObject();
            if (note.trigger) {
                toComponents(target, "onTriggerEnter2D",
                             [](Component& r, const void* a) { r.onTriggerEnter2D(*static_cast<const Collider2D*>(a)); },
                             other);
                continue;
            }
            // For a note normal of (1, 0), a's side receives (-1, 0) and b's side (1, 0). The
            // relative velocity is flipped on b's side instead.
            Collision2D c;
            c.collider = other;
            c.otherCollider = self;
            c.rigidbody = other->attachedRigidbody();
            c.gameObject = &other->gameObject();
            // Box2D's normal points from a to b; ours from the other towards us.
            c.normal = side == 0 ? -note.normal : note.normal;
            c.relativeVelocity = side == 0 ? note.relativeVelocity : -note.relativeVelocity;
            c.point = note.point;
            toComponents(target, "onCollisionEnter2D",
                         [](Component& r, const void* a) { r.onCollisionEnter2D(*static_cast<const Collision2D*>(a)); }, &c);
        }
    }
}

}  // namespace eng
