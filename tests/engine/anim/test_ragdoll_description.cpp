// Ragdoll descriptions of the humanoid rigs: every body on a bone the rig has, joined to a body
// listed before it, with sane limits and a human's mass; and the walker's six bodies where its
// ragdoll expects them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/anim/bone_binding.h"
#include "engine/anim/humanoid_names.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/anim/ragdoll_description.h"
#include "engine/core/errors.h"

using namespace eng;
using eng::test::AnimWorldTest;

namespace {

// Checks two ragdoll presets, rider and walker, against the humanoid rigs they are meant for, then
// pins the walker's bone list and the reading of ragdoll bones from JSON. Each Preset row carries
// functions instead of finished data, so the test body makes one size and hands it to both the rig
// builder and the body list. The rig is built in the fixture's world and its bones are looked up
// by name under the root.
struct Preset {
    const char* label;
    HumanoidSize (*size)();
    std::vector<RagdollBone> (*bodies)(const HumanoidSize&);
    std::size_t count;
};

class RagdollPresetTest : public AnimWorldTest, public ::testing::WithParamInterface<Preset> {};

TEST_P(RagdollPresetTest, BodiesFormATreeOnTheRigWithLimitsAndAHumansMass) {
    const Preset& p = GetParam();
    const HumanoidSize size = p.size();
    GameObject& root = world.createObject("character");
    buildHumanoid(world, root.transform(), size);
    const std::vector<RagdollBone> bodies = p.bodies(size);
    ASSERT_EQ(bodies.size(), p.count);

    float mass = 0.0f;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const RagdollBone& b = bodies[i];
        EXPECT_NE(findBone(root.transform(), b.bone), nullptr) << b.bone;
        mass += b.mass;
        // The length has to cover the radius at both ends: a body of radius 0.1 needs at least
        // 0.2.
        EXPECT_GE(b.length, 2.0f * b.radius) << b.bone;
        // The first body is the root. It skips the joint checks below, but its mass is already in
        // the sum.
        if (i == 0) {
            EXPECT_TRUE(b.parent.empty());
            EXPECT_EQ(b.joint, RagdollJoint::None);
            continue;
        }
        EXPECT_NE(b.joint, RagdollJoint::None) << b.bone;
        bool parentEarlier = false;
        // Looks only at bodies before this one, so naming itself or a later body fails. Each chain
        // of parents therefore leads back to body 0 with no cycle.
        for (std::size_t k = 0; k < i; ++k) parentEarlier = parentEarlier || bodies[k].bone == b.parent;
        EXPECT_TRUE(parentEarlier) << b.bone << " hangs from " << b.parent;
        // The parent body's bone is an ancestor of this one in the rig.
        const Transform* parent = findBone(root.transform(), b.parent);
        ASSERT_NE(parent, nullptr);
        EXPECT_TRUE(findBone(root.transform(), b.bone)->isChildOf(*parent)) << b.bone;
        if (b.joint == RagdollJoint::Hinge) {
            // Strict, so a hinge whose two angles are equal fails too.
            EXPECT_LT(b.lowerAngle, b.upperAngle) << b.bone;
        }
    }
    // The sum covers all bodies, and both bounds are exclusive.
    EXPECT_GT(mass, 60.0f);
    EXPECT_LT(mass, 85.0f);
}

INSTANTIATE_TEST_SUITE_P(Presets, RagdollPresetTest,
                         ::testing::Values(Preset{"rider", riderSize, riderRagdoll, 12},
                                           Preset{"walker", pedestrianSize, walkerRagdoll, 6}),
                         [](const auto& info) { return eng::test::caseName(info.param.label); });

TEST_F(AnimWorldTest, WalkerBodiesAreTheSixBonesItsRagdollPathsName) {
    const std::vector<RagdollBone> bodies = walkerRagdoll(pedestrianSize());
    std::vector<std::string> names;
    for (const RagdollBone& b : bodies) names.push_back(b.bone);
    const std::vector<std::string> expected{" Pelvis", " L Thigh", " L Calf", " R Thigh", " R Calf", " Spine"};
    // Compares order as well as content, and the leading space is part of each name.
    EXPECT_EQ(names, expected);
}

TEST_F(AnimWorldTest, RagdollBonesReadFromContent) {
    LoadContext ctx;
    ctx.file = "ragdoll.json";
    std::vector<RagdollBone> bodies;
    FieldCodec<std::vector<RagdollBone>>::read(
        bodies, nlohmann::json::parse(R"([{"bone": " L Calf", "parent": " L Thigh", "joint": "hinge",
            "lowerAngle": 0, "upperAngle": 140, "mass": 4.5, "limitCenter": [20, 0, 0]}])"),
        ctx);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].joint, RagdollJoint::Hinge);
    EXPECT_EQ(bodies[0].upperAngle, 140.0f);
    EXPECT_EQ(bodies[0].limitCenter, Vec3(20, 0, 0));
    // An unknown joint name is an error, not a fallback to some default joint.
    EXPECT_THROW(FieldCodec<std::vector<RagdollBone>>::read(
                     bodies, nlohmann::json::parse(R"([{"bone": "x", "joint": "ball"}])"), ctx),
                 ContentError);
}

}  // namespace
