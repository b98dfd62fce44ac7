#include "engine/anim/ragdoll.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/ragdoll_system.h"
#include "engine/core/angles.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace eng {

namespace {
constexpr float settleDistance = 0.02f;   // metres a bone may tremble by and still be at rest
constexpr float settleDegrees = 6.0f;     // degrees likewise
constexpr float settlingSpeed = 0.3f;         // m/s: every body slower than this and ...
constexpr float settlingAngularSpeed = 1.5f;  // rad/s ... this, and the fall is over
constexpr float slowSleepFactor = 2.0f;       // that long (times settleSeconds): asleep even if not still
}  // namespace

Ragdoll::Ragdoll(const Ragdoll& other)
    : Component(other),
      bodies(other.bodies),
      preset(other.preset),
      maxAngularVelocity(other.maxAngularVelocity),
      angularDrag(other.angularDrag),
      friction(other.friction),
      inertiaScale(other.inertiaScale),
      projectionDistance(other.projectionDistance),
      settleSeconds(other.settleSeconds),
      spinDrag(other.spinDrag),
      useGravity(other.useGravity),
      rest_(other.rest_),
      applied_(other.applied_),
      pausedAnimator_(other.pausedAnimator_) {}

const std::vector<RagdollBone>& Ragdoll::description() {
    if (!bodies.empty()) return bodies;
    if (presetBodies_.empty()) presetBodies_ = ragdollPreset(preset);
    return presetBodies_;
}

void Ragdoll::awake() {
    world().system<RagdollSystem>().add(*this);
    if (!bodies.empty() || preset != RagdollPreset::None) build();
}

void Ragdoll::start() {
    build();
    settle();
}

void Ragdoll::onDestroy() {
    if (auto* s = world().trySystem<RagdollSystem>()) s->remove(*this);
}

void Ragdoll::fixedUpdate() {
    if (!built_) build();
    settle();
    const bool on = isRagdoll();
    if (on != applied_) followAnimator(on);
    const float keepSpin = std::max(0.0f, 1.0f - spinDrag * Time::fixedDeltaTime);
    for (Part& p : parts_) {
        RigidBody* body = p.body.get();
        if (!body) continue;
        if (body->isKinematic())
            holdAnimatedPose(p);
        else if (!body->isSleeping())
            dampSpin(p, *body, keepSpin);
    }
}

// Every moving body is slow: the fall is over and what is left is settling.
bool Ragdoll::settling() const {
    bool any = false;
    for (const Part& p : parts_) {
        const RigidBody* body = p.body.get();
        if (!body || body->isKinematic() || body->isSleeping()) continue;
        any = true;
        if (glm::length(body->velocity()) > settlingSpeed || glm::length(body->angularVelocity()) > settlingAngularSpeed)
            return false;
    }
    return any;
}

// ---- switching --------------------------------------------------------------------------------

void Ragdoll::setRagdoll(bool on) {
    build();
    settle();
    // The kinematic bodies' velocity is the bones' motion in the last step; in the first steps
    // after building it is the jump from the joints' pose to the bones' own, not motion.
    const bool jumped = stepsSinceSettle_ < 2;
    std::size_t k = 0;
    for (const Part& p : parts_) {
        if (RigidBody* body = p.body.get()) {
            const bool wasKinematic = body->isKinematic();
            body->setKinematic(!on);
            if (on && wasKinematic && jumped) {
                body->setVelocity(Vec3(0.0f));
                body->setAngularVelocity(Vec3(0.0f));
            }
        }
        if (CapsuleCollider* capsule = p.collider.get()) capsule->enabled = on;
        // Back in the rig: physics moved the bones, poses only turn them.
        if (!on && p.bone && k < rest_.size()) p.bone->transform().setLocalPosition(rest_[k].position);
        k += static_cast<std::size_t>(p.links);
    }
    stillSeconds_ = 0.0f;
    slowSeconds_ = 0.0f;
    followAnimator(on);
}

bool Ragdoll::isRagdoll() const {
    if (parts_.empty()) return false;
    const RigidBody* root = parts_.front().body.get();
    return root && !root->isKinematic();
}

void Ragdoll::followAnimator(bool ragdoll) {
    applied_ = ragdoll;
    Animator* animator = gameObject().tryComponent<Animator>();
    if (!animator) return;
    if (ragdoll && animator->enabled) {
        animator->enabled = false;
        pausedAnimator_ = true;
    } else if (!ragdoll && pausedAnimator_) {
        animator->enabled = true;
        pausedAnimator_ = false;
    }
}

RigidBody* Ragdoll::body(std::string_view bone) const {
    const std::vector<RagdollBone>& d = builtDescription();
    for (const Part& p : parts_)
        if (d[static_cast<std::size_t>(p.entry)].bone == bone) return p.body.get();
    return nullptr;
}

// ---- after each physics step ------------------------------------------------------------------

void Ragdoll::afterPhysicsStep(float stepSeconds) {
    if (restorePending_) return;
    if (stepsSinceSettle_ < 2) ++stepsSinceSettle_;
    keepAnimatedPose();
    project();
    sleepWhenStill(stepSeconds);
}

// The physics system writes a kinematic body's pose back to its object after the step. Moved
// there through the step, a body whose parent moves is a step behind its bone, and the write
// would leave the bone behind the rider (the legs trailing a moving bike): the bones take back
// the pose they had before the step, and the bodies follow them again in the next one.
void Ragdoll::holdAnimatedPose(Part& p) {
    p.heldPosition = p.bone->transform().localPosition();
    p.heldRotation = p.bone->transform().localRotation();
    p.held = true;
}

void Ragdoll::keepAnimatedPose() {
    for (Part& p : parts_) {
        if (!p.held) continue;
        p.held = false;
        Transform& t = p.bone->transform();
        t.setLocalPosition(p.heldPosition);
        t.setLocalRotation(p.heldRotation);
    }
}

// Capsules lying on a box pick up spin about their own axis in the physics (a contact
// artefact: the spin grows by itself). Taking most of it out each step lets a fallen rider lie
// still; a twist of a limb against its joint is slow enough to keep.
void Ragdoll::dampSpin(const Part& p, RigidBody& body, float keep) {
    const Vec3 axis = p.bone->transform().up();
    const Vec3 w = body.angularVelocity();
    body.setAngularVelocity(w - axis * (glm::dot(w, axis) * (1.0f - keep)));
}

// Parents come before their children, so a bone put back carries its children with it and they
// are checked from where they then are.
void Ragdoll::project() {
    for (const Part& p : parts_) {
        if (p.parent < 0) continue;
        const RigidBody* body = p.body.get();
        if (!body || body->isKinematic() || body->isSleeping()) continue;
        const Transform& parent = parts_[static_cast<std::size_t>(p.parent)].bone->transform();
        Transform& bone = p.bone->transform();
        const Vec3 joint = parent.transformPoint(p.anchor);
        const Vec3 drift = bone.position() - joint;
        const float distance = glm::length(drift);
        if (distance > projectionDistance) bone.setPosition(joint + drift * (projectionDistance / distance));
    }
}

// At rest means in place: no body has moved more than a couple of centimetres or turned more
// than a few degrees for settleSeconds; the physics' own sleeping (by speed) never comes for a
// heap of limbs that keeps trembling against its joint limits.
void Ragdoll::sleepWhenStill(float stepSeconds) {
    bool moved = false;
    bool asleep = true;
    bool moving = false;   // any body is the physics'
    for (Part& p : parts_) {
        const RigidBody* body = p.body.get();
        if (!body || body->isKinematic()) continue;
        moving = true;
        asleep = asleep && body->isSleeping();
        const Transform& t = p.bone->transform();
        moved = moved || glm::length(t.position() - p.stillPosition) > settleDistance ||
                angleBetween(t.rotation(), p.stillRotation) > settleDegrees;
    }
    if (!moving || asleep) {
        stillSeconds_ = 0.0f;
        slowSeconds_ = 0.0f;
        return;
    }
    // Slow for a while though not quite in place: what is left is the solver nudging bodies
    // that rest against each other, never a fall.
    slowSeconds_ = settling() ? slowSeconds_ + stepSeconds : 0.0f;
    if (slowSeconds_ >= slowSleepFactor * settleSeconds) {
        sleepAll();
        return;
    }
    if (moved || stillSeconds_ == 0.0f) {
        for (Part& p : parts_) {
            p.stillPosition = p.bone->transform().position();
            p.stillRotation = p.bone->transform().rotation();
        }
        stillSeconds_ = stepSeconds;
        return;
    }
    stillSeconds_ += stepSeconds;
    if (stillSeconds_ >= settleSeconds) sleepAll();
}

void Ragdoll::sleepAll() {
    for (const Part& p : parts_)
        if (RigidBody* body = p.body.get(); body && !body->isKinematic()) body->sleep();
    stillSeconds_ = 0.0f;
    slowSeconds_ = 0.0f;
}

}  // namespace eng
