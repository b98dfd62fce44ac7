/*
 * Carries poses and settings between scene components and the two physics worlds, and decides
 * which body each collider, wheel and joint hangs on. Components register here; a collider goes to
 * the nearest rigid body at or above it, or to a static body shared by its object, and whatever
 * cannot be placed yet sits in a waiting list that is tried again at the start of each step. A
 * step then pushes scene changes in, simulates, writes the resulting poses back to the transforms
 * and delivers last. The synced values and change stamps left on each component tell a move made
 * by code from one made by the simulation.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_joint.h"
#include "engine/physics/physics_shape.h"
#include "engine/physics/physics_wheel.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/scene_pose.h"
#include "engine/physics/wheel_collider.h"

namespace eng {
namespace {

// The step length is read from Time once, when the system is constructed; the other settings keep
// the defaults of the struct.
PhysicsSettings worldSettings() {
    PhysicsSettings s;
    s.fixedStep = Time::fixedDeltaTime;
    return s;
}

Physics2DSettings worldSettings2D() {
    Physics2DSettings s;
    s.fixedStep = Time::fixedDeltaTime;
    return s;
}

// A linear search keeps a waiting list free of duplicates. A collider listed twice would be placed
// twice by placePending, and the second shape would overwrite the pointer to the first, which
// would stay on the body with nothing left to remove it.
template <class T>
void addOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& world)
    : world_(world),
      physics_(std::make_unique<PhysicsWorld>(worldSettings())),
      physics2D_(std::make_unique<PhysicsWorld2D>(worldSettings2D())) {}

PhysicsSystem::~PhysicsSystem() {
    // Components that outlive the system (never in a finished world) must not keep its pointers.
    for (RigidBody* b : rigidBodies_) b->body_ = nullptr;
    for (Collider* c : colliders_) c->shape_ = nullptr;
    for (WheelCollider* w : wheels_) w->wheel_ = nullptr;
    for (Joint* j : joints_) j->joint_ = nullptr;
}

// Both worlds get the same change, so a pair of layers behaves alike in 3D and 2D.
void PhysicsSystem::setLayerCollision(int a, int b, bool collide) {
    physics_->setLayerCollision(a, b, collide);
    physics2D_->setLayerCollision(a, b, collide);
}

// Rigid bodies ---------------------------------------------------------------------------------

void PhysicsSystem::addRigidBody(RigidBody& body) {
    if (body.body_) return;
    BodySettings settings = body.settings();
    worldPose(body.transform(), settings.position, settings.rotation);
    body.body_ = &physics_->createBody(settings);
    if (body.hasCenterOfMass()) body.body_->setCenterOfMass(body.centerOfMass_);
    // Recording the starting pose and stamp keeps the next syncIn from taking the creation pose
    // for a move made by code.
    body.syncedPosition_ = settings.position;
    body.syncedRotation_ = settings.rotation;
    body.syncedStamp_ = body.transform().worldChangeStamp();
    // syncOut sorts by this depth to write parents before their children, so the new entry also
    // marks the order dirty.
    body.depth_ = depthOf(body.transform());
    rigidBodies_.push_back(&body);
    rigidOrderDirty_ = true;
    // This comes after body_ is set, because nearestRigidBody reports a body without it as still
    // waiting and the colliders below would not be claimed.
    claimBelow(body);
}

void PhysicsSystem::removeRigidBody(RigidBody& body) {
    std::erase(rigidBodies_, &body);
    if (!body.body_) return;
    // Its colliders and wheels die with the body; they wait to be placed again (on a body above,
    // or as static colliders) unless they are going too. Its joints break.
    for (Collider* c : colliders_)
        if (c->owner_ == &body) {
            // There is no destroyShape call, since the shape is owned by the body destroyed below.
            // The null pointer also makes a later unplaceCollider return at once instead of
            // reaching into the dead body.
            c->shape_ = nullptr;
            c->owner_ = nullptr;
            addOnce(waitingColliders_, c);
        }
    for (WheelCollider* w : wheels_)
        if (w->owner_ == &body) {
            w->wheel_ = nullptr;
            w->owner_ = nullptr;
            addOnce(waitingWheels_, w);
        }
    for (Joint* j : joints_)
        if (j->body_ == &body || j->connected_ == &body) {
            // Joints go before the body, because destroying the body takes its joints with it and
            // joint_ would then point at nothing.
            if (j->joint_) physics_->destroyJoint(*j->joint_);
            j->joint_ = nullptr;
            // Unlike colliders and wheels, the joint is not put back in a waiting list, so it does
            // not form again with another body. It stays registered until removeJoint.
            j->body_ = j->connected_ = nullptr;
        }
    physics_->destroyBody(*body.body_);
    body.body_ = nullptr;
}

void PhysicsSystem::activateRigidBody(RigidBody& body, bool active) {
    if (!body.body_) return;
    if (active) {
        Vec3 position(0.0f);
        Quat rotation = identityRotation();
        worldPose(body.transform(), position, rotation);
        // syncIn skips inactive bodies, so the object may have moved unnoticed while switched off.
        // The body is put at the current pose before it rejoins the simulation, and the synced
        // values are renewed so that the same move is not applied again.
        body.body_->setPose(position, rotation);
        body.syncedPosition_ = position;
        body.syncedRotation_ = rotation;
        body.syncedStamp_ = body.transform().worldChangeStamp();
    }
    body.body_->setActive(active);
}

// The search begins at the object itself and has three outcomes: a body that is ready; null with
// waiting set, when the closest RigidBody component has no body yet; and null with waiting clear,
// when there is none at all. The middle case stops the climb, so a collider is not given to a
// grandparent's body that it would soon have to leave.
RigidBody* PhysicsSystem::nearestRigidBody(const Transform& from, bool& waiting) const {
    waiting = false;
    for (const Transform* t = &from; t; t = t->parent()) {
        RigidBody* body = t->gameObject().tryComponent<RigidBody>();
        if (!body) continue;
        if (body->body_) return body;
        waiting = true;  // it has not woken yet and will claim what lies below it
        return nullptr;
    }
    return nullptr;
}

// A new rigid body takes over the colliders and wheels below it that are static, waiting, or
// held by a body further up.
void PhysicsSystem::claimBelow(RigidBody& body) {
    scratchColliders_.clear();
    body.gameObject().componentsInChildren<Collider>(scratchColliders_, true);
    for (Collider* c : scratchColliders_) {
        if (!c->registered_ || c->owner_ == &body) continue;
        bool waiting = false;
        // Colliders under another rigid body nested deeper keep that one. With A above B above a
        // collider, adding A leaves the collider on B.
        if (nearestRigidBody(c->transform(), waiting) != &body) continue;
        // The old shape must go first: placeCollider overwrites shape_ and owner_ without looking
        // at what they held.
        unplaceCollider(*c);
        if (placeCollider(*c))
            std::erase(waitingColliders_, c);
        else
            addOnce(waitingColliders_, c);
    }
    scratchWheels_.clear();
    body.gameObject().componentsInChildren<WheelCollider>(scratchWheels_, true);
    for (WheelCollider* w : scratchWheels_)
        if (w->registered_ && !w->wheel_ && placeWheel(*w)) std::erase(waitingWheels_, w);
}

// Colliders ------------------------------------------------------------------------------------

void PhysicsSystem::addCollider(Collider& collider) {
    if (collider.registered_) return;
    collider.registered_ = true;
    colliders_.push_back(&collider);
    // A collider on an object without any rigid body above is placed at once as static; only one
    // below a body that is not ready waits.
    if (!placeCollider(collider)) waitingColliders_.push_back(&collider);
}

void PhysicsSystem::removeCollider(Collider& collider) {
    if (!collider.registered_) return;
    unplaceCollider(collider);
    collider.registered_ = false;
    std::erase(colliders_, &collider);
    std::erase(waitingColliders_, &collider);
}

// Changed geometry or scale is taken up by destroying the shape and creating it afresh from the
// component's present values. This also moves the collider to whichever body is now nearest.
void PhysicsSystem::rebuildCollider(Collider& collider) {
    if (!collider.registered_) return;
    unplaceCollider(collider);
    if (!placeCollider(collider)) addOnce(waitingColliders_, &collider);
}

// All static colliders of one object share a body, counted by use. With three colliders the first
// call creates the body with a count of 1 and the next two raise it to 3; the third release
// destroys it. Each call must therefore be matched by one releaseStaticBody.
PhysicsBody& PhysicsSystem::staticBodyFor(GameObject& object) {
    if (auto it = staticIndex_.find(&object); it != staticIndex_.end()) {
        ++statics_[it->second].colliders;
        return *statics_[it->second].body;
    }
    StaticBody entry;
    entry.object = &object;
    worldPose(object.transform(), entry.position, entry.rotation);
    entry.stamp = object.transform().worldChangeStamp();
    BodySettings settings;
    settings.type = BodyType::Static;
    settings.position = entry.position;
    settings.rotation = entry.rotation;
    entry.body = &physics_->createBody(settings);
    entry.colliders = 1;
    // The size before the push is the index the new entry is about to get.
    staticIndex_[&object] = statics_.size();
    statics_.push_back(entry);
    return *entry.body;
}

void PhysicsSystem::releaseStaticBody(GameObject& object) {
    const auto it = staticIndex_.find(&object);
    if (it == staticIndex_.end()) return;
    // The index is copied out because the iterator is invalid once its entry is erased.
    const std::size_t index = it->second;
    if (--statics_[index].colliders > 0) return;
    physics_->destroyBody(*statics_[index].body);
    staticIndex_.erase(it);
    // The last entry fills the gap so that the array stays dense: removing index 1 of 5 moves
    // entry 4 to 1 and corrects its index in the map. When the removed entry is itself the last,
    // this must be skipped, or the map would regain the key just erased.
    if (index + 1 != statics_.size()) {
        statics_[index] = statics_.back();
        staticIndex_[statics_[index].object] = index;
    }
    statics_.pop_back();
}

// Returns false only while a rigid body above is not ready, which tells the caller to keep the
// collider waiting. True means there is nothing to wait for, even if creating the shape failed.
// The collider must hold no shape on entry.
bool PhysicsSystem::placeCollider(Collider& collider) {
    bool waiting = false;
    RigidBody* owner = nearestRigidBody(collider.transform(), waiting);
    if (waiting) return false;
    Vec3 relativePosition(0.0f);
    Quat relativeRotation = identityRotation();
    PhysicsBody* body = nullptr;
    if (owner) {
        // A static collider keeps the zero offset and identity rotation, because its body stands
        // at the pose of the object itself.
        relativePose(collider.transform(), owner->transform(), relativePosition, relativeRotation);
        body = owner->body_;
    } else {
        body = &staticBodyFor(collider.gameObject());
    }
    const ShapeSettings settings = collider.settingsFor(collider.transform().lossyScale(), relativePosition, relativeRotation);
    try {
        collider.shape_ = &body->createShape(settings);
    } catch (const std::exception& e) {
        logError(collider.gameObject().name() + ": " + std::string(collider.typeName()) + ": " + e.what());
        // Gives back the use that staticBodyFor counted above, since no shape exists that
        // unplaceCollider could later release.
        if (!owner) releaseStaticBody(collider.gameObject());
        return true;  // content to fix, not a body to wait for
    }
    // A null owner marks the collider as static; unplaceCollider relies on this to know whether a
    // static body has to be released.
    collider.owner_ = owner;
    // This is the object's pose within the body, without the collider's centre, and syncIn
    // compares the same quantity.
    collider.syncedPosition_ = relativePosition;
    collider.syncedRotation_ = relativeRotation;
    collider.syncedEnabled_ = settings.enabled;
    collider.syncedTrigger_ = settings.trigger;
    collider.syncedLayer_ = settings.layer;
    return true;
}

void PhysicsSystem::unplaceCollider(Collider& collider) {
    if (!collider.shape_) return;
    // The shape is destroyed before the static body is released, because the release may destroy
    // the body that holds it.
    collider.shape_->body().destroyShape(*collider.shape_);
    collider.shape_ = nullptr;
    if (!collider.owner_) releaseStaticBody(collider.gameObject());
    collider.owner_ = nullptr;
}

// Wheels and joints ----------------------------------------------------------------------------

void PhysicsSystem::addWheel(WheelCollider& wheel) {
    if (wheel.registered_) return;
    wheel.registered_ = true;
    wheels_.push_back(&wheel);
    if (!placeWheel(wheel)) waitingWheels_.push_back(&wheel);
}

void PhysicsSystem::removeWheel(WheelCollider& wheel) {
    if (!wheel.registered_) return;
    wheel.registered_ = false;
    if (wheel.wheel_) physics_->destroyWheel(*wheel.wheel_);
    wheel.wheel_ = nullptr;
    wheel.owner_ = nullptr;
    std::erase(wheels_, &wheel);
    std::erase(waitingWheels_, &wheel);
}

// A wheel has no static fallback: without a ready rigid body it returns false and keeps waiting.
// On success wheel_ and owner_ are set together, and syncIn depends on that when it reads owner_
// after testing only wheel_.
bool PhysicsSystem::placeWheel(WheelCollider& wheel) {
    bool waiting = false;
    RigidBody* owner = nearestRigidBody(wheel.transform(), waiting);
    if (!owner) return false;  // no body yet: it may still be added
    Vec3 relativePosition(0.0f);
    Quat relativeRotation = identityRotation();
    relativePose(wheel.transform(), owner->transform(), relativePosition, relativeRotation);
    WheelSettings settings = wheel.settings();
    // The wheel's centre is turned into the body's axes and added here, so its synced position
    // includes the centre, unlike a collider's. syncIn has to add it the same way before
    // comparing.
    settings.position = relativePosition + relativeRotation * wheel.center_;
    settings.rotation = relativeRotation;
    settings.enabled = wheel.enabled && wheel.gameObject().activeInHierarchy();
    settings.layer = wheel.gameObject().layer;
    settings.userData = &wheel;
    PhysicsWheel& simulated = physics_->createWheel(*owner->body_, settings);
    // Torques and steering held by the component are handed to the new wheel, so values set while
    // it had none, or before it changed body, still apply.
    simulated.setMotorTorque(wheel.motorTorque_);
    simulated.setBrakeTorque(wheel.brakeTorque_);
    simulated.setSteerAngle(wheel.steerAngle_);
    wheel.wheel_ = &simulated;
    wheel.owner_ = owner;
    wheel.syncedPosition_ = settings.position;
    wheel.syncedRotation_ = settings.rotation;
    return true;
}

void PhysicsSystem::addJoint(Joint& joint) {
    if (joint.registered_) return;
    joint.registered_ = true;
    joints_.push_back(&joint);
    waitingJoints_.push_back(&joint);  // forms at the next step, when both bodies are there
}

void PhysicsSystem::removeJoint(Joint& joint) {
    if (!joint.registered_) return;
    joint.registered_ = false;
    if (joint.joint_) physics_->destroyJoint(*joint.joint_);
    joint.joint_ = nullptr;
    std::erase(joints_, &joint);
    std::erase(waitingJoints_, &joint);
}

// As with colliders, true takes the joint off the waiting list, whether it formed or never will;
// false tries again at the next step.
bool PhysicsSystem::placeJoint(Joint& joint) {
    RigidBody* own = joint.gameObject().tryComponent<RigidBody>();
    if (!own || !own->body_) return false;
    RigidBody* connected = joint.connectedBody.get();
    // A reference with index 0 was left unset and means the world. A nonzero index that resolves
    // to nothing had a partner once, and must not quietly turn into a joint to the world.
    if (joint.connectedBody.index() != 0 && !connected) return true;  // its partner is gone: it never forms
    if (connected && !connected->body_) return false;
    // describe supplies what is particular to the joint type; the fields common to all joints are
    // filled in over it.
    JointSettings settings = joint.describe();
    settings.bodyA = own->body_;
    settings.bodyB = connected ? connected->body_ : nullptr;
    // Body space is in metres without the object's scale, so the anchor is scaled per axis: (0, 1,
    // 0) on an object scaled by 2 becomes (0, 2, 0).
    settings.anchor = joint.anchor * joint.transform().lossyScale();
    settings.axis = joint.axis;
    settings.collideConnected = joint.enableCollision;
    settings.userData = &joint;
    try {
        joint.joint_ = &physics_->createJoint(settings);
    } catch (const std::exception& e) {
        logError(joint.gameObject().name() + ": " + std::string(joint.typeName()) + ": " + e.what());
        // Leaving the waiting list after a failure keeps the same error from being logged at every
        // step.
        return true;
    }
    // removeRigidBody finds the joints it has to break through these two pointers.
    joint.body_ = own;
    joint.connected_ = connected;
    return true;
}

// The place functions run while erase_if is walking the list, so they must not add to or remove
// from the waiting lists themselves.
void PhysicsSystem::placePending() {
    if (!waitingColliders_.empty())
        std::erase_if(waitingColliders_, [&](Collider* c) { return placeCollider(*c); });
    if (!waitingWheels_.empty()) std::erase_if(waitingWheels_, [&](WheelCollider* w) { return placeWheel(*w); });
    if (!waitingJoints_.empty()) std::erase_if(waitingJoints_, [&](Joint* j) { return placeJoint(*j); });
    if (!waitingColliders2D_.empty())
        std::erase_if(waitingColliders2D_, [&](Collider2D* c) { return placeCollider2D(*c); });
    if (!waitingJoints2D_.empty()) std::erase_if(waitingJoints2D_, [&](Component* j) { return placeJoint2D(*j); });
}

// The step -------------------------------------------------------------------------------------

void PhysicsSystem::fixedStep(World&) {
    // The order matters: pending items are placed first so that they take part in this step, scene
    // changes go in before the simulation reads them, and results reach the transforms before
    // anything is delivered.
    placePending();
    syncIn();
    physics_->step();
    step2D();
    syncOut();
    deliver();
}

void PhysicsSystem::syncIn() {
    // Rigid bodies come first because this loop fills in the frame pose that the collider and
    // wheel loops below measure against.
    for (RigidBody* rb : rigidBodies_) {
        if (!rb->body_ || !rb->body_->isActive()) continue;
        // Not touched since its pose was last handed over or read back: that pose still holds.
        const std::uint64_t stamp = rb->transform().worldChangeStamp();
        if (stamp == rb->syncedStamp_) {
            rb->framePosition_ = rb->syncedPosition_;
            rb->frameRotation_ = rb->syncedRotation_;
            continue;
        }
        worldPose(rb->transform(), rb->framePosition_, rb->frameRotation_);
        rb->syncedStamp_ = stamp;
        // The stamp can change while the pose ends up the same, as when code moves an object and
        // puts it back; no move is then passed on.
        if (rb->framePosition_ == rb->syncedPosition_ && rb->frameRotation_ == rb->syncedRotation_) continue;
        // Code moved the object: a kinematic body travels there through the step, a dynamic
        // one is put there.
        if (rb->body_->isKinematic()) {
            // Moving 0.1 m in a step of 0.02 s gives the body 5 m/s, so it pushes what it meets;
            // setPose would make it jump there.
            rb->body_->movePosition(rb->framePosition_);
            rb->body_->moveRotation(rb->frameRotation_);
        } else {
            rb->body_->setPose(rb->framePosition_, rb->frameRotation_);
        }
        // The target counts as handed over, so an object that then stays still is not moved again
        // at the next step.
        rb->syncedPosition_ = rb->framePosition_;
        rb->syncedRotation_ = rb->frameRotation_;
    }
    for (StaticBody& s : statics_) {
        // Most static colliders never move: their stamps say so without composing a pose.
        const std::uint64_t stamp = s.object->transform().worldChangeStamp();
        if (stamp == s.stamp) continue;
        // Stored before the poses are compared, so a change that leaves the pose equal is examined
        // only once.
        s.stamp = stamp;
        Vec3 position(0.0f);
        Quat rotation = identityRotation();
        worldPose(s.object->transform(), position, rotation);
        if (position == s.position && rotation == s.rotation) continue;
        s.body->setPose(position, rotation);
        s.position = position;
        s.rotation = rotation;
    }
    for (Collider* c : colliders_) {
        PhysicsShape* shape = c->shape_;
        if (!shape) continue;
        const GameObject& object = c->gameObject();
        // A disabled collider keeps its shape and its place on the body; the shape is only
        // switched off.
        const bool on = c->enabled && object.activeInHierarchy();
        // One test for the usual case of nothing changed; the flags are then handed on in turn.
        if (on != c->syncedEnabled_ || c->isTrigger != c->syncedTrigger_ || object.layer != c->syncedLayer_) {
            if (on != c->syncedEnabled_) {
                shape->setEnabled(on);
                c->syncedEnabled_ = on;
            }
            if (c->isTrigger != c->syncedTrigger_) {
                shape->setTrigger(c->isTrigger);
                c->syncedTrigger_ = c->isTrigger;
            }
            if (object.layer != c->syncedLayer_) {
                shape->setLayer(object.layer);
                c->syncedLayer_ = object.layer;
            }
        }
        RigidBody* owner = c->owner_;
        // Static colliders were moved with their body above, and one on the body's own object
        // cannot shift against it. A disabled one is skipped too, and catches up in the pass that
        // enables it because its synced pose is still the old one.
        if (!owner || !on || &owner->gameObject() == &object) continue;
        // A collider on a child object follows that object's pose within the body.
        Vec3 position(0.0f);
        Quat rotation = identityRotation();
        relativePose(c->transform(), owner->framePosition_, owner->frameRotation_, position, rotation);
        if (position == c->syncedPosition_ && rotation == c->syncedRotation_) continue;
        // The centre is scaled, then rotated: a centre of (0, 0.5, 0) at scale 2 adds (0, 1, 0),
        // turned by the object's rotation in the body.
        shape->setLocalPose(position + rotation * (c->center * c->transform().lossyScale()), rotation);
        c->syncedPosition_ = position;
        c->syncedRotation_ = rotation;
    }
    for (WheelCollider* w : wheels_) {
        PhysicsWheel* wheel = w->wheel_;
        if (!wheel) continue;
        wheel->setEnabled(w->enabled && w->gameObject().activeInHierarchy());
        wheel->setLayer(w->gameObject().layer);
        Vec3 position(0.0f);
        Quat rotation = identityRotation();
        relativePose(w->transform(), w->owner_->framePosition_, w->owner_->frameRotation_, position, rotation);
        // Added before the comparison because placeWheel stored the position with the centre
        // included.
        position += rotation * w->center_;
        if (position == w->syncedPosition_ && rotation == w->syncedRotation_) continue;
        wheel->setLocalPose(position, rotation);
        w->syncedPosition_ = position;
        w->syncedRotation_ = rotation;
    }
}

void PhysicsSystem::syncOut() {
    // Parents must be written before children, since moving a parent carries its children along.
    // If a child were put at x = 5 first and its parent then moved by 1, the child would end at 6.
    // Removing a body leaves the order intact, so only additions ask for a new sort.
    if (rigidOrderDirty_) {
        std::stable_sort(rigidBodies_.begin(), rigidBodies_.end(),
                         [](const RigidBody* a, const RigidBody* b) { return a->depth_ < b->depth_; });
        rigidOrderDirty_ = false;
    }
    for (RigidBody* rb : rigidBodies_) {
        PhysicsBody* body = rb->body_;
        // A sleeping body has not moved, so its transform is left alone and its stamp stays valid
        // for the quick test in syncIn.
        if (!body || !body->isActive() || body->isSleeping()) continue;
        const Vec3 position = body->position();
        const Quat rotation = body->rotation();
        if (position == rb->syncedPosition_ && rotation == rb->syncedRotation_) continue;
        rb->transform().setPositionAndRotation(position, rotation);
        // What the transform now reads back, so that only a change by code counts as a move.
        worldPose(rb->transform(), rb->syncedPosition_, rb->syncedRotation_);
        // Taken after the write, which itself changes the stamp; an earlier value would make
        // syncIn compose the pose of every moving body again.
        rb->syncedStamp_ = rb->transform().worldChangeStamp();
    }
}

}  // namespace eng
