// Building a ragdoll: finding its bones, making (or, on a copy, taking over) the bodies,
// colliders and joints, and forming the joints in the rest pose whatever pose the bones are in.
#include <algorithm>
#include <string>

#include "engine/anim/bone_binding.h"
#include "engine/anim/ragdoll.h"
#include "engine/core/angles.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/rigid_body.h"

namespace eng {

namespace {
// The physics hinge measures the turn of the parent against the child, the opposite of the
// rig's sense (the child against its parent).
void setHingeLimits(HingeJoint& hinge, const RagdollBone& entry) {
    hinge.useLimits = true;
    hinge.minAngle = -entry.upperAngle;
    hinge.maxAngle = -entry.lowerAngle;
}

// The physics cone-twist frame turns its twist axis (x) onto the bone's axis; for a y twist axis
// its first swing then turns about the bone's z axis and its second about the bone's x axis.
void setConeLimits(ConeTwistJoint& cone, const RagdollBone& entry) {
    cone.swingLimit1 = entry.swingLimit2;
    cone.swingLimit2 = entry.swingLimit1;
    cone.twistLimit = entry.twistLimit;
}

// Solid capsule along y about its centre, kg·m².
Vec3 capsuleInertia(float mass, float radius, float length) {
    constexpr float pi = 3.14159265f;
    const float r = radius;
    const float h = std::max(length - 2.0f * r, 0.0f);   // the cylinder between the caps
    const float cylinder = pi * r * r * h;
    const float caps = 4.0f / 3.0f * pi * r * r * r;
    const float mc = mass * cylinder / (cylinder + caps);
    const float mh = mass - mc;
    const float along = mc * r * r / 2.0f + mh * 2.0f * r * r / 5.0f;
    const float across = mc * (h * h / 12.0f + r * r / 4.0f) + mh * (2.0f * r * r / 5.0f + h * h / 4.0f + 3.0f * h * r / 8.0f);
    return Vec3(across, along, across);
}
}  // namespace

void Ragdoll::build() {
    if (built_) return;
    const std::vector<RagdollBone>& d = description();
    if (d.empty()) return;
    built_ = true;
    if (!resolve(d)) return;
    captureRest();
    // Bodies made now stand in the pose their joints count from; so do a copy's bodies, made
    // when its bones wake after this. settle() gives the bones their pose back.
    poseForJoints(d);
    for (Part& p : parts_) {
        if (p.parent >= 0) {
            const Transform& parent = parts_[static_cast<std::size_t>(p.parent)].bone->transform();
            p.anchor = parent.inverseTransformPoint(p.bone->transform().position());
        }
        const RagdollBone& entry = d[static_cast<std::size_t>(p.entry)];
        setUpBody(p, entry);
        setUpCollider(p, entry);
        setUpJoint(p, entry);
    }
    restorePending_ = true;
    settle();
}

bool Ragdoll::resolve(const std::vector<RagdollBone>& d) {
    parts_.clear();
    const std::string& owner = gameObject().name();
    std::vector<Transform*> found(d.size(), nullptr);
    for (std::size_t i = 0; i < d.size(); ++i) {
        Transform* t = findBone(transform(), d[i].bone);
        if (!t || t == &transform())
            logError(owner + ": Ragdoll: no bone \"" + d[i].bone + "\"");
        else
            found[i] = t;
    }
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (!found[i]) continue;
        Part part;
        part.entry = static_cast<int>(i);
        part.bone = &found[i]->gameObject();
        if (!d[i].parent.empty()) {
            for (std::size_t k = 0; k < parts_.size(); ++k)
                if (d[static_cast<std::size_t>(parts_[k].entry)].bone == d[i].parent) part.parent = static_cast<int>(k);
            // The parent must be the nearest body above the bone: what lies between rides on it.
            const Transform* parentBone =
                part.parent >= 0 ? &parts_[static_cast<std::size_t>(part.parent)].bone->transform() : nullptr;
            const Transform* t = found[i]->parent();
            bool nearest = parentBone != nullptr;
            for (; nearest && t && t != parentBone; t = t->parent(), ++part.links)
                nearest = std::find(found.begin(), found.end(), t) == found.end();
            if (!nearest || t != parentBone) {
                logError(owner + ": Ragdoll: \"" + d[i].bone + "\" hangs from \"" + d[i].parent +
                         "\", which is not the nearest body listed before it above the bone");
                continue;
            }
        }
        parts_.push_back(part);
    }
    return !parts_.empty();
}

// The first build takes the rest pose from the bones; a copy keeps the original's.
void Ragdoll::captureRest() {
    std::size_t links = 0;
    for (const Part& p : parts_) links += static_cast<std::size_t>(p.links);
    if (rest_.size() == links) return;
    rest_.clear();
    for (const Part& p : parts_) {
        const Transform* t = &p.bone->transform();
        for (int l = 0; l < p.links; ++l, t = t->parent()) rest_.push_back({t->localPosition(), t->localRotation()});
    }
}

void Ragdoll::poseForJoints(const std::vector<RagdollBone>& d) {
    held_.clear();
    std::size_t k = 0;
    for (const Part& p : parts_) {
        Transform* t = &p.bone->transform();
        const Quat turn = eulerToQuat(d[static_cast<std::size_t>(p.entry)].limitCenter);
        for (int l = 0; l < p.links; ++l, t = t->parent(), ++k) {
            held_.push_back({t->localPosition(), t->localRotation()});
            t->setLocalPosition(rest_[k].position);
            t->setLocalRotation(l == 0 ? rest_[k].rotation * turn : rest_[k].rotation);
        }
    }
}

// Once every body exists (a copy's wake after its ragdoll), the bones get their pose back and
// the bodies their inertia.
void Ragdoll::settle() {
    if (!restorePending_) return;
    for (const Part& p : parts_)
        if (!p.body || !p.body->tryBody()) return;
    std::size_t k = 0;
    for (const Part& p : parts_) {
        Transform* t = &p.bone->transform();
        for (int l = 0; l < p.links; ++l, t = t->parent(), ++k) {
            t->setLocalPosition(held_[k].position);
            t->setLocalRotation(held_[k].rotation);
        }
    }
    const std::vector<RagdollBone>& d = builtDescription();
    for (const Part& p : parts_) {
        const RagdollBone& entry = d[static_cast<std::size_t>(p.entry)];
        const float length = std::max(entry.length, 2.0f * entry.radius);
        p.body->tryBody()->setInertiaTensor(capsuleInertia(p.body->mass(), entry.radius, length) * inertiaScale);
    }
    restorePending_ = false;
    stepsSinceSettle_ = 0;
}

// A copy's bones already carry the copied components: those are taken as they are.
void Ragdoll::setUpBody(Part& part, const RagdollBone& entry) {
    GameObject& bone = *part.bone;
    RigidBody* body = bone.tryComponent<RigidBody>();
    if (!body) {
        body = &bone.addComponent<RigidBody>();
        body->setKinematic(true);
        body->setMass(entry.mass);
        body->setMaxAngularVelocity(maxAngularVelocity);
        body->setAngularDrag(angularDrag);
        body->setUseGravity(useGravity);
    }
    // While animated (kinematic, colliders off) the bones keep their pairs with the static
    // world; without colliders they cost next to nothing. The order in which the solver meets
    // every other contact depends on which pairs there are, so dropping them would change how
    // each ride plays out.
    body->setStaticContacts(true);
    part.body = body;
}

void Ragdoll::setUpCollider(Part& part, const RagdollBone& entry) {
    GameObject& bone = *part.bone;
    CapsuleCollider* capsule = bone.tryComponent<CapsuleCollider>();
    if (!capsule) {
        capsule = &bone.addComponent<CapsuleCollider>();
        capsule->enabled = !part.body->isKinematic();
        capsule->center = entry.center;
        capsule->friction = friction;
        capsule->setSize(entry.radius, std::max(entry.length, 2.0f * entry.radius));
    }
    part.collider = capsule;
}

void Ragdoll::setUpJoint(Part& part, const RagdollBone& entry) {
    if (part.parent < 0 || entry.joint == RagdollJoint::None) return;
    GameObject& bone = *part.bone;
    Joint* joint = bone.tryComponent<Joint>();
    if (!joint) {
        if (entry.joint == RagdollJoint::Hinge) {
            HingeJoint& hinge = bone.addComponent<HingeJoint>();
            setHingeLimits(hinge, entry);
            joint = &hinge;
        } else {
            ConeTwistJoint& cone = bone.addComponent<ConeTwistJoint>();
            setConeLimits(cone, entry);
            joint = &cone;
        }
        joint->connectedBody = parts_[static_cast<std::size_t>(part.parent)].body;
        joint->anchor = Vec3(0.0f);
        joint->axis = entry.axis;
        joint->enableCollision = false;
    }
    part.joint = joint;
}

}  // namespace eng
