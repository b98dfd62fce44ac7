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

RagdollBone cone(RagdollBone b, float swing1, float swing2, float twist) {
    b.swingLimit1 = swing1;
    b.swingLimit2 = swing2;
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

// An upright capsule as wide as the hips; the root body, with no joint.
RagdollBone pelvisBody(const HumanoidSize& s, float mass) {
    RagdollBone b = capsule(bones::pelvis, "", s.hipHalfWidth + s.thighRadius, 0.3f, true, mass);
    b.center = Vec3(0, 0.03f, 0);
    return b;
}

void legs(std::vector<RagdollBone>& out, const HumanoidSize& s, float thighMass, float calfMass) {
    for (bool left : {true, false}) {
        const std::string_view thigh = left ? bones::leftThigh : bones::rightThigh;
        const std::string_view calf = left ? bones::leftCalf : bones::rightCalf;
        out.push_back(cone(capsule(thigh, bones::pelvis, s.thighRadius, s.thighLength, false, thighMass), 70, 35, 20));
        out.push_back(hinge(capsule(calf, thigh, s.calfRadius, s.calfLength + s.ankleHeight, false, calfMass), 0, 140));
    }
}
}  // namespace

std::vector<RagdollBone> riderRagdoll(const HumanoidSize& s) {
    std::vector<RagdollBone> out;
    out.push_back(pelvisBody(s, 11.0f));
    legs(out, s, 8.0f, 4.5f);
    out.push_back(cone(capsule(bones::spine, bones::pelvis, 0.4f * s.torsoWidth, s.spineLength, true, 8.0f), 30, 30, 20));
    out.push_back(cone(capsule(bones::chest, bones::spine, 0.45f * s.torsoWidth, s.chestLength, true, 14.0f), 20, 20, 15));
    RagdollBone head = cone(capsule(bones::head, bones::chest, s.headRadius * 1.15f, 2.3f * s.headRadius, true, 5.0f), 40, 40, 45);
    head.center = Vec3(0, s.headRadius, 0.01f);
    out.push_back(head);
    for (bool left : {true, false}) {
        const std::string_view upper = left ? bones::leftUpperArm : bones::rightUpperArm;
        const std::string_view fore = left ? bones::leftForeArm : bones::rightForeArm;
        out.push_back(cone(capsule(upper, bones::chest, s.upperArmRadius, s.upperArmLength, false, 2.2f), 80, 80, 60));
        out.push_back(hinge(capsule(fore, upper, s.foreArmRadius, s.foreArmLength + s.handLength, false, 1.8f), -140, 0));
    }
    return out;
}

std::vector<RagdollBone> walkerRagdoll(const HumanoidSize& s) {
    std::vector<RagdollBone> out;
    out.push_back(pelvisBody(s, 12.0f));
    legs(out, s, 8.0f, 4.5f);
    // The spine carries the chest, arms and head as one body.
    out.push_back(cone(capsule(bones::spine, bones::pelvis, 0.45f * s.torsoWidth,
                               s.spineLength + s.chestLength + s.neckLength + 2.0f * s.headRadius, true, 33.0f),
                       30, 30, 20));
    return out;
}

}  // namespace eng
