#pragma once
// What a ragdoll is made of, as content: for each bone a capsule collider, a mass and the joint
// that holds it to its parent bone. The joint's anchor is the bone's own origin (the joint of
// the rig), its axes are the bone's axes in the rest pose turned by `limitCenter`, and its
// limits are angles of the bone away from that pose, in the bone's axes and the rig's sense
// (positive about x folds a knee back, negative swings a hanging limb forward).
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
    Vec3 limitCenter{0.0f};                 // Euler degrees from the rest pose, bone axes: the pose the
                                            // limits count from (a thigh's cone centred halfway forward)
    float lowerAngle = -45.0f;              // degrees about the hinge axis, rig sense
    float upperAngle = 45.0f;               // degrees about the hinge axis, rig sense
    float swingLimit1 = 45.0f;              // degrees, cone-twist: swing about the bone's x axis (a
                                            // limb forward and back) when the twist axis is y
    float swingLimit2 = 45.0f;              // degrees, cone-twist: swing about the bone's z axis (out
                                            // to the side) when the twist axis is y
    float twistLimit = 30.0f;               // degrees, cone-twist, either way about the twist axis
};

// The ragdolls the engine knows by name, for content ("rider", "walker").
enum class RagdollPreset { None, Rider, Walker };

template <>
struct FieldCodec<RagdollPreset> {
    static void read(RagdollPreset& out, const nlohmann::json& j, LoadContext& ctx);
    static void remap(RagdollPreset&, const RemapTable&) {}
};

// The rider: twelve bodies (pelvis, spine, chest, neck, upper arms, forearms, thighs, calves),
// about 71 kg in all. The head rides on the neck, hands and feet on their forearm and calf.
// Every pose of the rider's animator (riding, tucked, idle, air, reverse, leaning either way)
// lies inside the joint limits, so a switch from any of them keeps the pose.
std::vector<RagdollBone> riderRagdoll(const HumanoidSize& size);

// A knocked-over walker: six bodies (pelvis, thighs, calves, and the spine carrying the upper
// body), about 70 kg.
std::vector<RagdollBone> walkerRagdoll(const HumanoidSize& size);

// A preset's bodies: the rider's on riderSize(), the walker's on pedestrianSize(); none for None.
std::vector<RagdollBone> ragdollPreset(RagdollPreset preset);

}  // namespace eng
