// Two-bone IK on the humanoid rig through the animator's IK pass: reach, straightening towards
// targets out of reach, the bend side, weights, and where goals come from.
#include <cmath>

#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/anim/animator.h"
#include "engine/anim/humanoid_names.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/anim/two_bone_ik.h"

using namespace eng;
using eng::test::AnimWorldTest;

namespace {

// Sets one goal every animated frame, as the rider does for its grips and footrests.
struct GoalSetter : Component, AnimatorIKListener {
    // One setter drives one goal; tests that need a second add another setter.
    IkGoal goal = IkGoal::RightHand;
    // When false the weights are still sent but no target is, which leaves a weighted goal without
    // a position.
    bool setPosition = true;
    Vec3 target{0.0f};
    Quat rotation = identityRotation();
    float positionWeight = 1.0f;
    // At 0 the rotation sent below has no effect on the hand, so position tests needn't care about
    // it.
    float rotationWeight = 0.0f;
    // Counts IK passes, which shows whether the animator ran its listeners at all.
    int calls = 0;
    // Called by the animator during its IK pass. The fields are read afresh here, so a test
    // changes them and then steps one frame to see the result.
    void onAnimatorIK(Animator& a) override {
        ++calls;
        a.setIKPositionWeight(goal, positionWeight);
        a.setIKRotationWeight(goal, rotationWeight);
        if (setPosition) a.setIKPosition(goal, target);
        a.setIKRotation(goal, rotation);
    }
};

// Fixture with the rider's rig, an animator and a setter on the same object. The animator has no
// controller, so no clip moves the bones and any change in the pose comes from IK or from the
// test. A test sets the setter's fields, runs a frame, and measures bone positions in the world.
class IkTest : public AnimWorldTest {
protected:
    void SetUp() override {
        AnimWorldTest::SetUp();
        GameObject& root = world.createObject("Player");
        buildHumanoid(world, root.transform(), riderSize());
        animator = &root.addComponent<Animator>();
        // Not registered anywhere: a listener on the animator's own object is called without
        // addIKListener.
        setter = &root.addComponent<GoalSetter>();
        rootRef = &root;
    }
    Transform& bone(std::string_view name) { return *animator->bone(name); }
    // Returns a copy, so a position taken before a frame can be compared with one taken after it.
    Vec3 at(std::string_view name) { return bone(name).position(); }

    Ref<GameObject> rootRef;
    Animator* animator = nullptr;
    GoalSetter* setter = nullptr;
};

TEST_F(IkTest, HandReachesATargetWithinReachAndBonesKeepTheirLengths) {
    // Measured on the built pose, before the first solve can touch the arm.
    const float upper = glm::length(at(bones::rightForeArm) - at(bones::rightUpperArm));
    const float fore = glm::length(at(bones::rightHand) - at(bones::rightForeArm));
    const Vec3 shoulder = at(bones::rightUpperArm);
    // These lie about 0.46, 0.35, 0.37 and 0.50 from the shoulder, in different directions, so the
    // elbow has to open and close between them.
    const Vec3 targets[] = {shoulder + Vec3(0.1f, -0.2f, 0.4f), shoulder + Vec3(-0.15f, 0.1f, 0.3f),
                            shoulder + Vec3(0.2f, -0.3f, 0.1f), shoulder + Vec3(0.0f, -0.5f, 0.05f)};
    for (const Vec3& t : targets) {
        setter->target = t;
        // One frame must be enough: the solver may not creep towards the target over several.
        frames(1);
        EXPECT_LT(glm::length(at(bones::rightHand) - t), 0.01f);
        // IK may only turn the bones. A hand that got there by stretching the arm would pass the
        // distance check but not these.
        EXPECT_NEAR(glm::length(at(bones::rightForeArm) - at(bones::rightUpperArm)), upper, 1e-4f);
        EXPECT_NEAR(glm::length(at(bones::rightHand) - at(bones::rightForeArm)), fore, 1e-4f);
        EXPECT_LT(glm::length(at(bones::rightUpperArm) - shoulder), 1e-5f);   // the root never moves
    }
}

TEST_F(IkTest, TargetOutOfReachStraightensTheArmTowardsIt) {
    const Vec3 shoulder = at(bones::rightUpperArm);
    // The length of the straight arm, upper arm plus forearm.
    const float reach = glm::length(at(bones::rightForeArm) - shoulder) +
                        glm::length(at(bones::rightHand) - at(bones::rightForeArm));
    // Two units away, well past the arm's reach.
    const Vec3 target = shoulder + glm::normalize(Vec3(0.3f, -0.4f, 1.0f)) * 2.0f;
    setter->target = target;
    frames(1);
    const Vec3 toTarget = glm::normalize(target - shoulder);
    // A dot product of 0.9999 is an angle of about 0.8 degrees. Both bones must line up with the
    // target, which makes the arm straight as well as aimed.
    EXPECT_GT(glm::dot(glm::normalize(at(bones::rightForeArm) - shoulder), toTarget), 0.9999f);
    EXPECT_GT(glm::dot(glm::normalize(at(bones::rightHand) - at(bones::rightForeArm)), toTarget), 0.9999f);
    EXPECT_NEAR(glm::length(at(bones::rightHand) - shoulder), reach, 1e-3f);
}

TEST_F(IkTest, ElbowStaysOnItsHintSideAsTheTargetSweepsAround) {
    const Vec3 shoulder = at(bones::rightUpperArm);
    const Quat body = rootRef->transform().rotation();
    // The hint is given in the body's axes, so it is turned into the world's before being compared
    // with world positions.
    const Vec3 hint = body * animator->ik.rightElbowHint;
    Vec3 lastElbow = at(bones::rightForeArm);
    bool first = true;
    // Sweep a hand path in front of the shoulder, across and up, as grips do when the bike
    // steers and leans.
    for (int i = 0; i <= 40; ++i) {
        const float s = static_cast<float>(i) / 40.0f;
        // The path starts at (-0.2, -0.35, 0.25) from the shoulder, rises to about -0.05 in y
        // halfway, and sinks again to end near (0.2, -0.31, 0.35).
        const Vec3 t = shoulder + Vec3(-0.2f + 0.4f * s, -0.35f + 0.3f * std::sin(s * 3.0f), 0.25f + 0.1f * s);
        setter->target = t;
        frames(1);
        const Vec3 elbow = at(bones::rightForeArm);
        const Vec3 dir = glm::normalize(t - shoulder);
        // Removes the part along the line from shoulder to target; what is left points from that
        // line to the elbow.
        const Vec3 bend = (elbow - shoulder) - dir * glm::dot(elbow - shoulder, dir);
        const Vec3 hintAcross = hint - dir * glm::dot(hint, dir);
        // Only the sign counts, so neither vector is normalised: above zero, the elbow is on the
        // hint's side.
        EXPECT_GT(glm::dot(bend, hintAcross), 0.0f) << "step " << i;
        // The first step is skipped because the arm jumps there from its built pose, which says
        // nothing about smoothness.
        if (!first) {
            // The hand moves at most about 0.025 in a step, so this allows the elbow twice that.
            // An elbow flipping to the other side would go further.
            EXPECT_LT(glm::length(elbow - lastElbow), 0.05f) << "elbow jumped at step " << i;
        }
        first = false;
        lastElbow = elbow;
    }
}

TEST_F(IkTest, KneesBendForwardWhenTheFootIsPulledUp) {
    setter->goal = IkGoal::LeftFoot;
    const Vec3 hip = at(bones::leftThigh);
    // Closer than the full leg length, so the knee has to bend, and slightly behind the hip, so
    // the target itself doesn't draw the knee forward.
    setter->target = hip + Vec3(0.0f, -0.5f, -0.1f);
    frames(1);
    EXPECT_LT(glm::length(at(bones::leftFoot) - setter->target), 0.01f);
    const Vec3 knee = at(bones::leftCalf);
    EXPECT_GT(knee.z, hip.z + 0.1f);
}

TEST_F(IkTest, WeightsBlendBetweenTheAnimationAndTheGoal) {
    // With weight 0 the pass leaves the hand where the animation has it, which gives the start
    // point for the blend.
    setter->positionWeight = 0.0f;
    frames(1);
    const Vec3 animated = at(bones::rightHand);
    const Vec3 target = at(bones::rightUpperArm) + Vec3(0.1f, -0.2f, 0.35f);
    setter->target = target;
    setter->positionWeight = 0.5f;
    frames(1);
    // Half weight puts the hand at the midpoint between the animated place and the target.
    EXPECT_LT(glm::length(at(bones::rightHand) - (animated + (target - animated) * 0.5f)), 0.01f);

    setter->positionWeight = 1.0f;
    setter->rotationWeight = 1.0f;
    setter->rotation = eulerToQuat(Vec3(-80, 10, 20));
    frames(1);
    // The goal's rotation is compared with the hand's world rotation, not its rotation relative to
    // the forearm.
    EXPECT_LT(angleBetween(bone(bones::rightHand).rotation(), setter->rotation), 0.01f);
}

TEST_F(IkTest, GoalWithWeightButNoNewTargetFollowsTheAnimation) {
    setter->target = at(bones::rightUpperArm) + Vec3(0.1f, -0.2f, 0.35f);
    frames(1);
    // The position weight stays 1; only the target is no longer sent.
    setter->setPosition = false;   // as the rider's goals when reversing
    // With no animation on the arm, the solved pose stays put; a target left over from the last
    // frame would instead keep pulling the hand.
    bone(bones::rightUpperArm).setLocalRotation(identityRotation());
    bone(bones::rightForeArm).setLocalRotation(identityRotation());
    // Taken after the arm is straightened by hand, away from the old target, so any pull back to
    // it would show.
    const Vec3 hanging = at(bones::rightHand);
    frames(1);
    EXPECT_LT(glm::length(at(bones::rightHand) - hanging), 1e-4f);
}

TEST_F(IkTest, ListenersOnOtherObjectsRunOnlyWhileTheAnimatorIsActive) {
    GameObject& other = world.createObject("BikeAnimation");
    GoalSetter& remote = other.addComponent<GoalSetter>();
    // A different limb from the fixture's setter, so the two don't overwrite each other's goal.
    remote.goal = IkGoal::LeftHand;
    remote.target = at(bones::leftUpperArm) + Vec3(-0.1f, -0.2f, 0.35f);
    // A listener on another object has to be added explicitly.
    animator->addIKListener(remote);
    frames(3);
    EXPECT_EQ(remote.calls, 3);
    EXPECT_EQ(setter->calls, 3);
    EXPECT_LT(glm::length(at(bones::leftHand) - remote.target), 0.01f);

    // Stops the pass for both kinds of listener, so the counts must stay at 3.
    animator->enabled = false;
    frames(3);
    EXPECT_EQ(remote.calls, 3);
    EXPECT_EQ(setter->calls, 3);

    GameObject& plain = world.createObject("x");
    // Any component fits the parameter's type, so one that doesn't implement the listener
    // interface is turned down at run time.
    EXPECT_THROW(animator->addIKListener(plain.addComponent<Component>()), std::invalid_argument);
}

}  // namespace
