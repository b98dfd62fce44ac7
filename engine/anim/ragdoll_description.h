#pragma once
// What a ragdoll is made of, as content: for each bone a capsule collider, a mass and the joint
// that holds it to its parent bone. The joint's anchor is the bone's own origin (the joint of
// the rig), its axes are the bone's axes in the rest pose.
//
// Content (a list of records):
//   [ {"bone": " Pelvis", "radius": 0.12, "length": 0.3, "mass": 11},
//     {"bone": " L Calf", "parent": " L Thigh", "joint": "hinge", "axis": [1, 0, 0],
//      "lowerAngle": 0, "upperAngle": 140, "radius": 0.055, "length": 0.42, "center": [0, -0.21, 0], "mass": 4.5} ]
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/humanoid_rig.h"
#include "engine/core/field_codec.h"
#include "engine/core/math.h"

namespace eng {

enum class RagdollJoint { None, Hinge, ConeTwist };

template <>
struct FieldCodec<RagdollJoint> {
    static void read(RagdollJoint& out, const nlohmann::json& j, LoadContext& ctx);
    static void remap(RagdollJoint&, const RemapTable&) {}
};

struct RagdollBone {
    static constexpr bool isRecord = true;
    std::string bone;                       // name or path below the ragdoll's object (see findBone)
    std::string parent;                     // bone it hangs from; "" for the root body (no joint)
    float radius = 0.05f;                   // metres, capsule
    float length = 0.3f;                    // metres, capsule end to end along the bone's y axis
    Vec3 center{0.0f};                      // metres, capsule centre in the bone's axes
    float mass = 5.0f;                      // kilograms
    RagdollJoint joint = RagdollJoint::ConeTwist;   // content: "none", "hinge", "coneTwist"
    Vec3 axis{0.0f, 1.0f, 0.0f};            // bone axes: hinge axis, or cone-twist twist axis
    float lowerAngle = -45.0f;              // degrees, hinge
    float upperAngle = 45.0f;               // degrees, hinge
    float swingLimit1 = 45.0f;              // degrees, cone-twist
    float swingLimit2 = 45.0f;              // degrees, cone-twist
    float twistLimit = 30.0f;               // degrees, cone-twist, either way
};

// The rider: twelve bodies (pelvis, spine, chest, head, upper arms, forearms, thighs, calves),
// about 71 kg in all. Hands and feet ride on their forearm and calf.
std::vector<RagdollBone> riderRagdoll(const HumanoidSize& size);

// A knocked-over walker: six bodies (pelvis, thighs, calves, and the spine carrying the upper
// body), about 70 kg.
std::vector<RagdollBone> walkerRagdoll(const HumanoidSize& size);

}  // namespace eng
