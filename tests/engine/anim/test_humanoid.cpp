// The procedural rigs and their animation assets: the bone names and child indices game code
// relies on, the standing proportions, and the rider's state machine driven by its parameters.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/anim/animator.h"
#include "engine/anim/bone_binding.h"
#include "engine/anim/bone_shape.h"
#include "engine/anim/humanoid_names.h"
#include "engine/anim/humanoid_poses.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/anim/quadruped_rig.h"
#include "engine/core/log.h"

using namespace eng;
using eng::test::AnimWorldTest;

namespace {

// Builds the procedural rigs in a world and checks them by bone name, by child index path and by
// the world positions of their bones. GoogleTest makes a new fixture for each test, so rigs meet
// in one world only when a single test builds several. The middle tests resolve clip tracks
// against the rigs' bones and turn those bones by hand, with no animator involved. The last test
// adds an Animator and steps frames, so there the controller chooses the states from the
// parameters.
class HumanoidTest : public AnimWorldTest {
protected:
    GameObject& rig(const HumanoidSize& size, const char* name = "Player") {
        GameObject& root = world.createObject(name);
        buildHumanoid(world, root.transform(), size);
        return root;
    }
};

TEST_F(HumanoidTest, GameBoneNamesExistWithTheirLeadingSpace) {
    GameObject& root = rig(riderSize());
    for (std::string_view name : {" R Thigh", " R Calf", " L Thigh", " L Calf", " L UpperArm", " L ForeArm", " L Hand",
                                  " Pelvis", " R Hand", " R UpperArm", " R ForeArm", " L Foot", " R Foot", " Spine",
                                  " Neck", " Head", "helmet", "Skin_Mesh"})
        EXPECT_NE(findBone(root.transform(), name), nullptr) << '"' << name << '"';
}

struct LayoutCase {
    const char* size;
    const char* path;   // child indices from the rig's parent
    const char* bone;
};

// Takes `rig()` from the fixture and one LayoutCase per test, so each path is walked in a world
// holding only its own rig.
class LayoutTest : public HumanoidTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, BonesSitAtTheChildIndicesRagdollsUse) {
    const LayoutCase& c = GetParam();
    // Any label other than "rider" builds the pedestrian; a case for a third size needs its own
    // branch here.
    GameObject& root = rig(std::string(c.size) == "rider" ? riderSize() : pedestrianSize());
    Transform* t = &root.transform();
    // Each digit is a whole child index, so a path can name children 0 to 9 only: "0/1/0" takes
    // child 0, then its child 1, then that one's child 0.
    for (const char* p = c.path; *p; ++p)
        if (*p != '/') t = t->tryChild(*p - '0');
    ASSERT_NE(t, nullptr) << c.path;
    EXPECT_EQ(t->gameObject().name(), c.bone) << c.size << " " << c.path;
}

// The two rigs order their children differently: 0/1 is the pelvis of a pedestrian but the skin
// mesh of the rider, whose pelvis is 0/0. Indices for one cannot be reused for the other.
INSTANTIATE_TEST_SUITE_P(
    Paths, LayoutTest,
    ::testing::Values(
        // Walker ragdolls: six bodies at 0/1, 0/1/0, 0/1/0/0, 0/1/1, 0/1/1/0 and 0/1/2.
        LayoutCase{"pedestrian", "0/1", " Pelvis"}, LayoutCase{"pedestrian", "0/1/0", " L Thigh"},
        LayoutCase{"pedestrian", "0/1/0/0", " L Calf"}, LayoutCase{"pedestrian", "0/1/1", " R Thigh"},
        LayoutCase{"pedestrian", "0/1/1/0", " R Calf"}, LayoutCase{"pedestrian", "0/1/2", " Spine"},
        // The rider: the ragdoll's root body is the first child of the first child.
        LayoutCase{"rider", "0/0", " Pelvis"}, LayoutCase{"rider", "0/1", "Skin_Mesh"}));

TEST_F(HumanoidTest, StandingRigHasFeetOnTheGroundAndAnAdultHeight) {
    const HumanoidSize size = pedestrianSize();
    GameObject& root = rig(size);
    // Off the origin, so the checks below measure from the root: heights subtract its y of 1, and
    // left and right are told apart by its x of 3.
    root.transform().setPosition(Vec3(3, 1, -2));
    const Transform& foot = *findBone(root.transform(), bones::leftFoot);
    EXPECT_NEAR(foot.position().y - 1.0f, size.ankleHeight, 1e-5f);
    const Transform& head = *findBone(root.transform(), bones::head);
    // The crown is taken as one head diameter above the head bone's origin.
    const float top = head.position().y - 1.0f + 2.0f * size.headRadius;
    EXPECT_GT(top, 1.6f);
    EXPECT_LT(top, 1.9f);
    // Left is -x, as the names say.
    EXPECT_LT(findBone(root.transform(), bones::leftHand)->position().x, 3.0f);
    EXPECT_GT(findBone(root.transform(), bones::rightHand)->position().x, 3.0f);
}

TEST_F(HumanoidTest, OnlyTheRiderCarriesAHelmetSocket) {
    // The ride finds the rider's helmet by name, so no other character may own one.
    GameObject& walker = rig(pedestrianSize(), "walker");
    GameObject& cyclist = rig(cyclistSize(), "cyclist");
    EXPECT_EQ(findBone(walker.transform(), bones::helmet), nullptr);
    EXPECT_EQ(findBone(cyclist.transform(), bones::helmet), nullptr);
    GameObject& rider = rig(riderSize());
    const Transform* helmet = findBone(rider.transform(), bones::helmet);
    ASSERT_NE(helmet, nullptr);
    // All three characters are in the world by now, so a search by name alone has to land on the
    // rider's helmet.
    EXPECT_EQ(world.tryFind("helmet"), &helmet->gameObject());
}

TEST_F(HumanoidTest, EveryBoneHasAShapeToDraw) {
    GameObject& root = rig(riderSize());
    std::vector<BoneShape*> shapes;
    root.componentsInChildren<BoneShape>(shapes);
    for (std::string_view name : {bones::pelvis, bones::leftThigh, bones::rightCalf, bones::head, bones::leftHand,
                                  bones::rightForeArm, bones::helmet, bones::visor}) {
        const Transform* t = findBone(root.transform(), name);
        // Ends the test on a missing bone, before the next line reads through the pointer.
        ASSERT_NE(t, nullptr);
        const BoneShape* s = t->gameObject().tryComponent<BoneShape>();
        ASSERT_NE(s, nullptr) << name;
        // The product is zero as soon as one side is, so a shape flattened along a single axis
        // fails too.
        EXPECT_GT(s->size.x * s->size.y * s->size.z, 0.0f) << name;
    }
}

TEST_F(HumanoidTest, QuadrupedsStandOnFourLegsWithHeadAndTail) {
    for (const QuadrupedSize& size : {catSize(), pigSize()}) {
        GameObject& root = world.createObject("animal");
        buildQuadruped(world, root.transform(), size);
        for (const char* name : {"Trunk", "Head", "Tail", "Skin_Mesh"}) EXPECT_NE(findBone(root.transform(), name), nullptr);
        for (const char* shin : {"Shin FL", "Shin FR", "Shin BL", "Shin BR"}) {
            const Transform* t = findBone(root.transform(), shin);
            ASSERT_NE(t, nullptr);
            // A shin's origin is half a leg length up and the limb hangs along its own -y, so this
            // point is the sole. It must be at y = 0 because the root stands on the origin.
            EXPECT_NEAR(t->transformPoint(Vec3(0, -size.legLength * 0.5f, 0)).y, 0.0f, 1e-5f) << shin;
        }
        // The head is at the front (+z), the tail behind and raised.
        EXPECT_GT(findBone(root.transform(), "Head")->position().z, 0.0f);
        const Transform* tail = findBone(root.transform(), "Tail");
        // The tail runs along its own -z; its tip being higher than its base is what makes it
        // raised.
        EXPECT_GT(tail->transformPoint(Vec3(0, 0, -size.tailLength)).y, tail->position().y);
    }
}

TEST_F(HumanoidTest, PosesAndClipsNameOnlyBonesTheRigHas) {
    GameObject& human = rig(pedestrianSize());
    std::vector<AnimClip> clips = {standingPose(), walkCycle(), fallingPose(), riderSeatedPose("s", 0.5f, true),
                                   riderIdlePose(), riderReversePose(), riderAirPose(), pedalCycle()};
    // The rider's clips are held to the pedestrian's bones as well, so a track for the helmet,
    // which that rig lacks, would fail here.
    for (const AnimClip& clip : clips)
        for (const AnimTrack& t : clip.tracks) EXPECT_NE(findBone(human.transform(), t.path), nullptr) << clip.name << ": " << t.path;
    GameObject& cat = world.createObject("cat");
    buildQuadruped(world, cat.transform(), catSize());
    for (const AnimClip& clip : {quadrupedWalkClip("walk"), quadrupedIdleClip("idle")})
        for (const AnimTrack& t : clip.tracks) EXPECT_NE(findBone(cat.transform(), t.path), nullptr) << clip.name << ": " << t.path;
}

TEST_F(HumanoidTest, LeaningRightPutsTheRidersHeadToTheRightAndTuckingLowersIt) {
    GameObject& root = rig(riderSize());
    // Poses the shared rig from each track's rotation at time 0 and returns where the head ends
    // up. A bone without a track keeps the turn of the previous call, so the poses compared must
    // cover the same bones.
    const auto headWith = [&](const AnimClip& pose) {
        for (const AnimTrack& t : pose.tracks)
            findBone(root.transform(), t.path)->setLocalRotation(eulerToQuat(sampleKeys(t.rotation, 0.0f)));
        return findBone(root.transform(), bones::head)->position();
    };
    // The second argument is the lean, from -1 for left to 1 for right, and the third is the tuck.
    const Vec3 upright = headWith(riderSeatedPose("c", 0.0f, false));
    const Vec3 right = headWith(riderSeatedPose("r", 1.0f, false));
    const Vec3 left = headWith(riderSeatedPose("l", -1.0f, false));
    const Vec3 tucked = headWith(riderSeatedPose("t", 0.0f, true));
    EXPECT_NEAR(upright.x, 0.0f, 1e-4f);
    EXPECT_GT(right.x, 0.05f);
    EXPECT_LT(left.x, -0.05f);
    EXPECT_LT(tucked.y, upright.y - 0.05f);
    EXPECT_GT(tucked.z, upright.z);   // crouched forward over the tank
}

TEST_F(HumanoidTest, RiderStateMachineFollowsTheRidersParameters) {
    GameObject& root = rig(riderSize());
    Animator& a = root.addComponent<Animator>();
    // Has to exist before the controller is read, so that messages from loading and binding are
    // caught as well.
    LogCapture log;
    readFields(a, R"({"controller": "rider"})");
    // The controller's own defaults, read before any parameter is set.
    EXPECT_TRUE(a.getBool("grounded"));
    EXPECT_EQ(a.getFloat("speed"), 0.0f);

    // The steps run in order on one animator, each starting from the state the last one left. 85
    // is reached coming down from 100, so it shows that the tuck holds at that speed, not that it
    // would begin there.
    const struct {
        float speed;
        float right;
        bool grounded;
        const char* state;
    } steps[] = {
        {0.0f, 0.0f, true, "Idle"},      {40.0f, 0.5f, true, "Riding"},  {100.0f, 0.0f, true, "Tucked"},
        {85.0f, 0.0f, true, "Tucked"},   {70.0f, -0.3f, true, "Riding"}, {70.0f, 0.0f, false, "Air"},
        {20.0f, 0.0f, true, "Riding"},   {1.0f, 0.0f, true, "Idle"},     {-5.0f, 0.0f, true, "Reverse"},
        {0.0f, 0.0f, true, "Idle"},
    };
    for (const auto& s : steps) {
        a.setFloat("speed", s.speed);
        a.setFloat("right", s.right);
        a.setBool("grounded", s.grounded);
        // At 60 frames a second this leaves about 0.67 s for a transition to finish before the
        // state is read.
        frames(40);
        EXPECT_EQ(a.currentState().name, s.state) << "speed " << s.speed << " grounded " << s.grounded;
    }
    // Checked last, when the steps have been through Idle, Riding, Tucked, Air and Reverse.
    EXPECT_FALSE(log.contains("no bone")) << "a rider clip names a bone the rig lacks";
}

}  // namespace
