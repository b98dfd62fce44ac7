// The rider's ragdoll: what it puts on the bones, the switch from an animated pose to physics
// and back, the fall to rest on the ground, the velocity it takes from a moving rider, game code
// flipping the components itself, copies, and content.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/humanoid_names.h"
#include "engine/core/angles.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/physics/joints.h"
#include "ragdoll_test_support.h"

using namespace eng;
using eng::test::RiderRagdollTest;

namespace {

constexpr float step = Time::fixedDeltaTime;   // a frame of one fixed step

TEST_F(RiderRagdollTest, EveryDescribedBoneGetsAKinematicBodyAnIdleCapsuleAndAJointToItsParent) {
    rider();
    ASSERT_TRUE(ragdoll->isBuilt());
    EXPECT_EQ(ragdoll->bodyCount(), static_cast<int>(description.size()));
    EXPECT_FALSE(ragdoll->isRagdoll());
    for (const RagdollBone& b : description) {
        SCOPED_TRACE(b.bone);
        const GameObject& o = bone(b.bone).gameObject();
        const RigidBody* body = o.tryComponent<RigidBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body, ragdoll->body(b.bone));
        EXPECT_TRUE(body->isKinematic());
        EXPECT_FLOAT_EQ(body->mass(), b.mass);
        EXPECT_FLOAT_EQ(body->maxAngularVelocity(), ragdoll->maxAngularVelocity);
        const CapsuleCollider* capsule = o.tryComponent<CapsuleCollider>();
        ASSERT_NE(capsule, nullptr);
        EXPECT_FALSE(capsule->enabled);
        EXPECT_FLOAT_EQ(capsule->radius, b.radius);
        EXPECT_FLOAT_EQ(capsule->height, b.length);
        EXPECT_EQ(capsule->center, b.center);
        const Joint* joint = o.tryComponent<Joint>();
        if (b.parent.empty()) {
            EXPECT_EQ(joint, nullptr);
            continue;
        }
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(joint->connectedBody.get(), ragdoll->body(b.parent));
        EXPECT_EQ(joint->anchor, Vec3(0.0f)) << "anchored at the bone's origin";
        EXPECT_EQ(dynamic_cast<const HingeJoint*>(joint) != nullptr, b.joint == RagdollJoint::Hinge);
        EXPECT_EQ(dynamic_cast<const ConeTwistJoint*>(joint) != nullptr, b.joint == RagdollJoint::ConeTwist);
    }
}

// Knees and elbows measure their bend from the rest pose, whatever pose the rig is in when the
// joints form: built at rest and then seated, or a copy made of a seated rider.
struct FormedCase {
    const char* label;
    bool copy;
};

class JointFormTest : public RiderRagdollTest, public ::testing::WithParamInterface<FormedCase> {};

TEST_P(JointFormTest, HingesReadTheSeatedBendFromTheRestPose) {
    rider();
    frames(30);   // seated
    GameObject* subject = player;
    if (GetParam().copy) {
        subject = &world.instantiate(*player, Vec3(3, 0, 0), identityRotation());
        frames(30);
    }
    const Ragdoll& r = subject->component<Ragdoll>();
    for (std::string_view name : {bones::leftCalf, bones::rightCalf, bones::leftForeArm, bones::rightForeArm}) {
        const Transform& t = *findBone(subject->transform(), name);
        const HingeJoint& hinge = t.gameObject().component<HingeJoint>();
        ASSERT_NE(hinge.tryJoint(), nullptr) << name;
        EXPECT_TRUE(hinge.connectedBody->transform().isChildOf(subject->transform())) << name << ": joined within its own rig";
        const float bend = angleBetween(t.localRotation(), identityRotation());   // the pose's, from rest
        EXPECT_GT(bend, 20.0f) << name;
        EXPECT_NEAR(std::fabs(hinge.angle()), bend, 1.0f) << name;
        EXPECT_GE(hinge.angle(), hinge.minAngle) << name;
        EXPECT_LE(hinge.angle(), hinge.maxAngle) << name;
    }
    EXPECT_EQ(r.bodyCount(), ragdoll->bodyCount());
}

INSTANTIATE_TEST_SUITE_P(Forms, JointFormTest,
                         ::testing::Values(FormedCase{"built at rest", false}, FormedCase{"copy of a seated rider", true}),
                         [](const auto& info) { return eng::test::caseName(info.param.label); });

TEST_F(RiderRagdollTest, ACopyFallsOnItsOwn) {
    ground();
    rider();
    frames(30);
    GameObject& copy = world.instantiate(*player, Vec3(3, 0, 0), identityRotation());
    Ragdoll& other = copy.component<Ragdoll>();
    frames(2);
    const float hip = bone(bones::pelvis).position().y;
    other.setRagdoll(true);
    for (int i = 0; i < 20; ++i) world.frame(step);
    EXPECT_TRUE(other.isRagdoll());
    EXPECT_FALSE(ragdoll->isRagdoll());
    EXPECT_LT(findBone(copy.transform(), bones::pelvis)->position().y, hip - 0.2f) << "the copy falls";
    EXPECT_NEAR(bone(bones::pelvis).position().y, hip, 1e-4f) << "the original rides on";
    EXPECT_TRUE(animator->enabled);
    EXPECT_FALSE(copy.component<Animator>().enabled);
}

// Carries the rider along at a steady speed, as a bike body does.
struct Carrier : Component {
    Vec3 velocity{0.0f};
    void fixedUpdate() override {
        RigidBody& body = gameObject().component<RigidBody>();
        body.movePosition(body.position() + velocity * Time::fixedDeltaTime);
    }
};

// From each of the rider's poses the switch keeps every bone where the animation had it: every
// pose lies inside the joint limits, and nothing is pulled at the switch.
struct PoseCase {
    const char* state;
    float speed;
    bool grounded;
    float lean;   // the animator's "right"
};

class SwitchTest : public RiderRagdollTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(SwitchTest, EveryBoneStaysWhereTheAnimationHadIt) {
    const PoseCase& c = GetParam();
    rider();
    animator->setFloat("speed", c.speed);
    animator->setBool("grounded", c.grounded);
    animator->setFloat("right", c.lean);
    frames(60);
    ASSERT_EQ(animator->currentState().name, c.state);

    const std::vector<test::WorldPose> before = poses();
    ragdoll->setRagdoll(true);
    EXPECT_TRUE(ragdoll->isRagdoll());
    EXPECT_FALSE(animator->enabled);
    world.frame(step);
    for (const test::WorldPose& p : before) {
        // One step of falling from rest moves a bone g dt^2 = 4 mm.
        EXPECT_LT(glm::length(p.bone->position() - p.position), 0.01f) << p.bone->gameObject().name();
        EXPECT_LT(angleBetween(p.bone->rotation(), p.rotation), 2.0f) << p.bone->gameObject().name();
    }
}

INSTANTIATE_TEST_SUITE_P(RiderPoses, SwitchTest,
                         ::testing::Values(PoseCase{"Riding", 10.0f, true, 0.0f}, PoseCase{"Riding", 10.0f, true, -1.0f},
                                           PoseCase{"Riding", 10.0f, true, 1.0f}, PoseCase{"Tucked", 100.0f, true, 1.0f},
                                           PoseCase{"Idle", 0.0f, true, 0.0f}, PoseCase{"Air", 10.0f, false, 0.0f},
                                           PoseCase{"Reverse", -5.0f, true, 0.0f}),
                         [](const auto& info) {
                             const float lean = info.param.lean;
                             return std::string(info.param.state) + (lean < 0 ? "LeaningLeft" : lean > 0 ? "LeaningRight" : "");
                         });

// A seated rider, feet on the ground, let go: standing still, and thrown forward off a bike that
// stops dead. It falls and lies still on the ground within 5 s, every joint held together and
// no body under the ground; switched back it is in its rig again, posed by the animator, with
// every body kinematic and every collider off.
struct FallCase {
    const char* label;
    float bikeSpeed;   // m/s forward
};

class FallTest : public RiderRagdollTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, SeatedRiderFallsAndLiesStillOnTheGround) {
    const Vec3 speed(0, 0, GetParam().bikeSpeed);
    ground();
    GameObject& bike = world.createObject("bike");
    bike.addComponent<RigidBody>().setKinematic(true);
    rider(&bike.transform());
    frames(60);
    ASSERT_EQ(animator->currentState().name, "Riding");
    // Down onto the ground, lowest foot first; then riding along.
    bike.component<RigidBody>().movePosition(Vec3(0, -lowestPoint(), 0));
    bike.addComponent<Carrier>().velocity = speed;
    frames(10);

    const std::vector<test::WorldPose> before = poses(&bone(bones::pelvis));   // what the ragdoll moves
    ragdoll->setRagdoll(true);
    bike.component<Carrier>().velocity = Vec3(0.0f);
    world.frame(step);
    for (const test::WorldPose& p : before)
        EXPECT_LT(glm::length(p.bone->position() - p.position - speed * step), 0.01f) << p.bone->gameObject().name();

    constexpr int fiveSeconds = 250;   // steps
    float widest = 0.0f;
    float lowestTopSeen = 1e9f;
    std::string widestBone;
    std::string lowestBone;
    for (int i = 1; i < fiveSeconds; ++i) {
        world.frame(step);
        std::string which;
        if (const float w = widestJoint(&which); w > widest) {
            widest = w;
            widestBone = which;
        }
        if (const float y = lowestTop(&which); y < lowestTopSeen) {
            lowestTopSeen = y;
            lowestBone = which;
        }
    }
    EXPECT_LT(widest, 0.02f) << widestBone;
    // A limb landing hard dips into the ground for a step or two (the physics finds a contact
    // once the shapes overlap); none goes under it.
    EXPECT_GT(lowestTopSeen, 0.0f) << lowestBone << " went under the ground";
    for (const RagdollBone& b : description) EXPECT_TRUE(ragdoll->body(b.bone)->isSleeping()) << b.bone << " still moving";
    // Lying on the ground: down at its level, resting on it, not in it, and thrown clear.
    EXPECT_LT(bone(bones::pelvis).position().y, 0.4f);
    EXPECT_GT(lowestPoint(), -0.015f);
    EXPECT_LT(lowestPoint(), 0.015f);
    EXPECT_GT(bone(bones::pelvis).position().z, before.front().position.z + 0.1f * speed.z);

    ragdoll->setRagdoll(false);
    EXPECT_FALSE(ragdoll->isRagdoll());
    for (const RigidBody* body : under<RigidBody>()) EXPECT_TRUE(body->isKinematic()) << body->gameObject().name();
    for (const Collider* collider : under<Collider>()) EXPECT_FALSE(collider->enabled) << collider->gameObject().name();
    EXPECT_TRUE(animator->enabled);
    // Back in its rig, posed by the animator as before the fall, the bodies following the bones.
    frames(3);
    for (const test::WorldPose& p : before) {
        EXPECT_LT(glm::length(p.bone->position() - p.position), 0.001f) << p.bone->gameObject().name();
        EXPECT_LT(angleBetween(p.bone->rotation(), p.rotation), 0.5f) << p.bone->gameObject().name();
    }
    for (const RagdollBone& b : description)
        EXPECT_LT(glm::length(ragdoll->body(b.bone)->position() - bone(b.bone).position()), 0.001f) << b.bone;
}

INSTANTIATE_TEST_SUITE_P(Falls, FallTest,
                         ::testing::Values(FallCase{"standing still", 0.0f}, FallCase{"thrown off a bike", 4.0f}),
                         [](const auto& info) { return eng::test::caseName(info.param.label); });

// Without the projection the joints are the physics' alone: a little looser in the hard
// landing, and together again once the rider lies still.
TEST_F(RiderRagdollTest, JointsHoldWithoutProjectionToo) {
    ground();
    rider();
    ragdoll->projectionDistance = 10.0f;
    frames(60);
    player->transform().setPosition(Vec3(0, -lowestPoint(), 0));
    frames(10);
    ragdoll->setRagdoll(true);
    float widest = 0.0f;
    for (int i = 0; i < 250; ++i) {
        world.frame(step);
        widest = std::max(widest, widestJoint());
    }
    EXPECT_TRUE(ragdoll->body(bones::pelvis)->isSleeping());
    EXPECT_LT(widest, 0.05f);
    EXPECT_LT(widestJoint(), 0.02f);
}

// A limb on a held body, spun hard one way with gravity off, swings out to its limit and no
// further: limits count in the rig's sense about the axes the description names.
struct LimitCase {
    const char* label;
    RagdollJoint joint;
    Vec3 spin;          // rad/s, in the rig's axes (the rig stands unrotated)
    float expected;     // degrees it gets from rest that way: the limit
    Vec3 turnAxis;      // about which it turns, in the rig's axes
};

class LimitTest : public RiderRagdollTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LimitTest, LimbStopsAtItsLimit) {
    const LimitCase& c = GetParam();
    GameObject& root = world.createObject("Player");
    buildHumanoid(world, root.transform(), riderSize());
    RagdollBone pelvis;
    pelvis.bone = std::string(bones::pelvis);
    pelvis.joint = RagdollJoint::None;
    RagdollBone thigh;
    thigh.bone = std::string(bones::leftThigh);
    thigh.parent = pelvis.bone;
    thigh.radius = 0.07f;
    thigh.length = 0.44f;
    thigh.center = Vec3(0, -0.22f, 0);
    thigh.joint = c.joint;
    thigh.axis = c.joint == RagdollJoint::Hinge ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    thigh.lowerAngle = -20.0f;   // hinge: forward 20
    thigh.upperAngle = 50.0f;    // hinge: back 50
    thigh.swingLimit1 = 20.0f;   // cone: forward and back
    thigh.swingLimit2 = 60.0f;   // cone: sideways
    thigh.twistLimit = 10.0f;
    Ragdoll& r = root.addComponent<Ragdoll>(std::vector<RagdollBone>{pelvis, thigh});
    frames(2);
    r.setRagdoll(true);
    r.body(pelvis.bone)->setKinematic(true);   // held where it is
    RigidBody& limb = *r.body(thigh.bone);
    limb.setUseGravity(false);
    world.frame(step);
    limb.setAngularVelocity(c.spin);
    const Transform& t = *findBone(root.transform(), thigh.bone);
    const float sign = glm::dot(c.spin, c.turnAxis) < 0.0f ? -1.0f : 1.0f;
    float reached = 0.0f;   // degrees, furthest the limb got in the way it was spun
    float offAxis = 0.0f;   // degrees of turn about any other axis
    for (int i = 0; i < 100; ++i) {
        world.frame(step);
        const Quat q = t.localRotation();
        const float about = glm::degrees(2.0f * std::atan2(glm::dot(Vec3(q.x, q.y, q.z), c.turnAxis), q.w));
        reached = std::max(reached, sign * about);
        offAxis = std::max(offAxis, std::fabs(angleBetween(q, identityRotation()) - std::fabs(about)));
    }
    EXPECT_NEAR(reached, c.expected, 3.0f);
    EXPECT_LT(offAxis, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, LimitTest,
    ::testing::Values(LimitCase{"cone forward", RagdollJoint::ConeTwist, Vec3(-6, 0, 0), 20.0f, Vec3(1, 0, 0)},
                      LimitCase{"cone sideways", RagdollJoint::ConeTwist, Vec3(0, 0, 6), 60.0f, Vec3(0, 0, 1)},
                      LimitCase{"hinge forward", RagdollJoint::Hinge, Vec3(-6, 0, 0), 20.0f, Vec3(1, 0, 0)},
                      LimitCase{"hinge back", RagdollJoint::Hinge, Vec3(6, 0, 0), 50.0f, Vec3(1, 0, 0)}),
    [](const auto& info) { return eng::test::caseName(info.param.label); });

TEST_F(RiderRagdollTest, BodiesLeaveAMovingBikeAtItsSpeed) {
    GameObject& bike = world.createObject("bike");
    bike.addComponent<RigidBody>().setKinematic(true);
    const Vec3 speed(0, 0, 6);   // m/s
    bike.addComponent<Carrier>().velocity = speed;
    rider(&bike.transform());
    frames(30);
    // Animated, the kinematic bodies go along with the bones.
    for (const RagdollBone& b : description)
        EXPECT_LT(glm::length(ragdoll->body(b.bone)->velocity() - speed), 0.3f) << b.bone;

    const float pelvisBefore = bone(bones::pelvis).position().z;
    ragdoll->setRagdoll(true);
    bike.component<Carrier>().velocity = Vec3(0.0f);   // the bike stops dead; the rider flies on
    for (int i = 0; i < 10; ++i) world.frame(step);
    const Vec3 v = ragdoll->body(bones::pelvis)->velocity();
    EXPECT_NEAR(v.z, speed.z, 0.5f);
    EXPECT_NEAR(bone(bones::pelvis).position().z - pelvisBefore, speed.z * 10 * step, 0.15f);
}

// The game's rider sets every body under it dynamic and every collider on, and back, without
// the ragdoll's switch; the ragdoll sees it at the next step.
TEST_F(RiderRagdollTest, GameFlippingTheComponentsItselfIsARagdollToo) {
    ground();
    rider();
    frames(30);
    const float hip = bone(bones::pelvis).position().y;
    for (RigidBody* body : under<RigidBody>()) body->setKinematic(false);
    for (Collider* collider : under<Collider>()) collider->enabled = true;
    EXPECT_TRUE(ragdoll->isRagdoll());
    world.frame(step);
    EXPECT_FALSE(animator->enabled) << "physics alone moves the bones";
    for (int i = 0; i < 20; ++i) world.frame(step);
    EXPECT_LT(bone(bones::pelvis).position().y, hip - 0.2f) << "falling";

    for (RigidBody* body : under<RigidBody>()) body->setKinematic(true);
    for (Collider* collider : under<Collider>()) collider->enabled = false;
    EXPECT_FALSE(ragdoll->isRagdoll());
    world.frame(step);
    EXPECT_TRUE(animator->enabled);
}

TEST_F(RiderRagdollTest, ContentNamesAPresetOrListsTheBodies) {
    struct Case {
        const char* fields;
        int bodies;
    };
    const Case cases[] = {
        {R"({"preset": "rider"})", 12},
        {R"({"preset": "walker"})", 6},
        {R"({"bodies": [{"bone": " Pelvis", "mass": 10}, {"bone": " Spine", "parent": " Pelvis", "mass": 30}]})", 2},
        {R"({"preset": "none"})", 0},
    };
    for (const Case& c : cases) {
        GameObject& root = world.createObject("Player");
        root.setActive(false);   // as the loader does: fields first, then awake
        buildHumanoid(world, root.transform(), riderSize());
        Ragdoll& r = root.addComponent<Ragdoll>();
        readFields(r, c.fields);
        root.setActive(true);
        EXPECT_EQ(r.bodyCount(), c.bodies) << c.fields;
        std::vector<RigidBody*> made;
        root.componentsInChildren(made, true);
        EXPECT_EQ(static_cast<int>(made.size()), c.bodies) << c.fields;
        world.destroy(root);
        frames(1);
    }
    Ragdoll& r = world.createObject("x").addComponent<Ragdoll>();
    EXPECT_THROW(readFields(r, R"({"preset": "cyclist"})"), ContentError);
}

TEST_F(RiderRagdollTest, BonesThatAreMissingOrWronglyJoinedAreNamedAndLeftOut) {
    GameObject& root = world.createObject("Player");
    buildHumanoid(world, root.transform(), riderSize());
    const auto entry = [](const char* bone, const char* parent) {
        RagdollBone b;
        b.bone = bone;
        b.parent = parent;
        b.joint = *parent ? RagdollJoint::ConeTwist : RagdollJoint::None;
        return b;
    };
    LogCapture log;
    Ragdoll& r = root.addComponent<Ragdoll>(std::vector<RagdollBone>{
        entry(" Pelvis", ""), entry(" Tail", " Pelvis"), entry(" R Thigh", " Pelvis"),
        entry(" L Calf", " R Thigh"),    // not above it
        entry(" R Calf", " Pelvis"),     // its thigh, a body, lies between
        entry(" L Thigh", " Pelvis")});
    EXPECT_TRUE(log.contains("no bone \" Tail\""));
    EXPECT_TRUE(log.contains("\" L Calf\" hangs from \" R Thigh\""));
    EXPECT_TRUE(log.contains("\" R Calf\" hangs from \" Pelvis\""));
    EXPECT_EQ(r.bodyCount(), 3);
    EXPECT_EQ(r.body(" L Calf"), nullptr);
    EXPECT_EQ(r.body(" R Calf"), nullptr);
    EXPECT_NE(r.body(" L Thigh"), nullptr);
}

}  // namespace
