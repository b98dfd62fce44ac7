#include "engine/anim/ragdoll_description.h"

#include <algorithm>
#include <array>

#include "engine/anim/humanoid_names.h"

namespace eng {

void FieldCodec<RagdollJoint>::read(RagdollJoint& out, const nlohmann::json& j, LoadContext& ctx) {
    static constexpr std::array<const char*, 3> names{"none", "hinge", "coneTwist"};
    if (j.is_string())
        for (std::size_t i = 0; i < names.size(); ++i)
            if (j.get<std::string>() == names[i]) {
                out = static_cast<RagdollJoint>(i);
                return;
            }
    ctx.fail("a joint kind (\"none\", \"hinge\" or \"coneTwist\")");
}

void FieldCodec<RagdollPreset>::read(RagdollPreset& out, const nlohmann::json& j, LoadContext& ctx) {
    static constexpr std::array<const char*, 3> names{"none", "rider", "walker"};
    if (j.is_string())
        for (std::size_t i = 0; i < names.size(); ++i)
            if (j.get<std::string>() == names[i]) {
                out = static_cast<RagdollPreset>(i);
                return;
            }
    ctx.fail("a ragdoll preset (\"none\", \"rider\" or \"walker\")");
}

namespace {
// A capsule hanging down the bone (limbs) or standing up it (spine), as long as the bone.
RagdollBone capsule(std::string_view bone, std::string_view parent, float radius, float length, bool up, float mass) {
    RagdollBone b;
    b.bone = std::string(bone);
    b.parent = std::string(parent);
    b.radius = radius;
    b.length = std::max(length, 2.0f * radius);
    b.center = Vec3(0, (up ? 0.5f : -0.5f) * length, 0);
    b.mass = mass;
    b.joint = parent.empty() ? RagdollJoint::None : RagdollJoint::ConeTwist;
    return b;
}

// A cone about the bone's y axis, centred on the pose `centre` (Euler degrees from rest).
RagdollBone cone(RagdollBone b, Vec3 centre, float forwardBack, float sideways, float twist) {
    b.limitCenter = centre;
    b.swingLimit1 = forwardBack;
    b.swingLimit2 = sideways;
    b.twistLimit = twist;
    return b;
}

// Elbows and knees turn about the bone's x axis only; x < 0 folds an elbow forward, x > 0 folds
// a knee back (the rig's pose convention).
RagdollBone hinge(RagdollBone b, float lower, float upper) {
    b.joint = RagdollJoint::Hinge;
    b.axis = Vec3(1, 0, 0);
    b.lowerAngle = lower;
    b.upperAngle = upper;
    return b;
}

// A capsule down a limb bone from `from` to `to` metres below the bone's origin.
RagdollBone limb(std::string_view bone, std::string_view parent, float radius, float from, float to, float mass) {
    RagdollBone b = capsule(bone, parent, radius, to - from, false, mass);
    b.center = Vec3(0, -0.5f * (from + to), 0);
    return b;
}

// The root body, with no joint: a capsule as deep as the torso standing on the hip joints.
RagdollBone pelvisBody(const HumanoidSize& s, float mass) {
    RagdollBone b = capsule(bones::pelvis, "", 0.5f * s.torsoDepth, 0.3f, true, mass);
    b.center = Vec3(0, 0.03f, 0);
    return b;
}

// Thighs hang in a cone centred halfway forward and a little out, so that sitting, pedalling
// and walking all lie inside it while the legs cannot fold far backwards. The thigh's capsule
// starts a little below the hip, clear of the spine's when the rider sits. Knees fold until the
// heels reach the seat: a kneeling rider rests on them, not on the knee's limit (a limit
// carrying the body's weight gives a little every step and the heap never lies still).
void legs(std::vector<RagdollBone>& out, const HumanoidSize& s, float thighMass, float calfMass) {
    constexpr float hipGap = 0.04f;   // metres of thigh left to the pelvis body
    for (bool left : {true, false}) {
        const float side = left ? -1.0f : 1.0f;
        const std::string_view thigh = left ? bones::leftThigh : bones::rightThigh;
        const std::string_view calf = left ? bones::leftCalf : bones::rightCalf;
        out.push_back(cone(limb(thigh, bones::pelvis, s.thighRadius, hipGap, s.thighLength, thighMass),
                           Vec3(-45, 0, side * 10), 72, 40, 20));
        out.push_back(hinge(limb(calf, thigh, s.calfRadius, 0.0f, s.calfLength + s.ankleHeight, calfMass), 0, 165));
    }
}

// A torso capsule as deep as the torso, standing up the bone from `start` metres above its root.
RagdollBone torsoBody(std::string_view bone, std::string_view parent, const HumanoidSize& s, float start, float length,
                      float mass) {
    const float radius = 0.5f * s.torsoDepth;
    RagdollBone b = capsule(bone, parent, radius, length, true, mass);
    b.center = Vec3(0, start + 0.5f * b.length, 0);
    return b;
}
}  // namespace

std::vector<RagdollBone> riderRagdoll(const HumanoidSize& s) {
    std::vector<RagdollBone> out;
    out.push_back(pelvisBody(s, 11.0f));
    legs(out, s, 8.0f, 4.5f);
    // The spine's capsule starts above the hip joints, clear of the thighs of a seated rider.
    constexpr float spineStart = 0.02f;   // metres above the spine's root
    out.push_back(cone(torsoBody(bones::spine, bones::pelvis, s, spineStart, s.spineLength + 0.02f, 8.0f),
                       Vec3(10, 0, 0), 30, 25, 20));
    out.push_back(cone(torsoBody(bones::chest, bones::spine, s, -0.01f, s.chestLength + 0.04f, 14.0f),
                       Vec3(10, 0, 0), 30, 20, 15));
    // The head rides on the neck: one body turning at the base of the neck.
    const float headRadius = s.headRadius * 1.15f;   // the helmet
    RagdollBone neck = capsule(bones::neck, bones::chest, headRadius, 2.0f * headRadius, true, 5.0f);
    neck.center = Vec3(0, s.neckLength + s.headRadius, 0.01f);
    out.push_back(cone(neck, Vec3(0.0f), 40, 30, 45));
    for (bool left : {true, false}) {
        const float side = left ? -1.0f : 1.0f;
        const std::string_view upper = left ? bones::leftUpperArm : bones::rightUpperArm;
        const std::string_view fore = left ? bones::leftForeArm : bones::rightForeArm;
        // Centred forward and out: reaching for the grips, tucked, flung out in a fall and
        // hanging down all lie inside.
        out.push_back(cone(limb(upper, bones::chest, s.upperArmRadius, 0.0f, s.upperArmLength, 2.2f),
                           Vec3(-60, 0, side * 45), 90, 90, 60));
        out.push_back(hinge(limb(fore, upper, s.foreArmRadius, 0.0f, s.foreArmLength + s.handLength, 1.8f), -150, 0));
    }
    return out;
}

std::vector<RagdollBone> walkerRagdoll(const HumanoidSize& s) {
    std::vector<RagdollBone> out;
    out.push_back(pelvisBody(s, 12.0f));
    legs(out, s, 8.0f, 4.5f);
    // The spine carries the chest, arms and head as one body.
    out.push_back(cone(torsoBody(bones::spine, bones::pelvis, s, 0.02f,
                                 s.spineLength + s.chestLength + s.neckLength + 2.0f * s.headRadius, 33.0f),
                       Vec3(5, 0, 0), 30, 25, 20));
    return out;
}

std::vector<RagdollBone> ragdollPreset(RagdollPreset preset) {
    switch (preset) {
        case RagdollPreset::Rider: return riderRagdoll(riderSize());
        case RagdollPreset::Walker: return walkerRagdoll(pedestrianSize());
        case RagdollPreset::None: break;
    }
    return {};
}

}  // namespace eng
