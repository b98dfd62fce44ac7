// The physics system in a scene: bodies move their objects, colliders follow the hierarchy,
// code-moved objects move their bodies, and contact callbacks reach the right components.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/registry.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_shape.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "scene_fixture.h"

namespace eng {
namespace {

using test::ContactLog;

// The slab is 2 high and centred at y = -1, so its top lies at y = 0. The crate falls from 1.5 and
// comes to rest with its centre at 0.5, half its height above the slab.
TEST(ScenePhysics, FallingBodyLandsOnItsObjectAndBothHearTheContact) {
    World world;
    GameObject& level = world.createObject("level");
    GameObject& ground = test::staticBox(world, "ground", Vec3(0.0f, -1.0f, 0.0f), Vec3(40.0f, 2.0f, 40.0f), &level.transform());
    ground.setTag("Street");
    // Both sides carry a log, because one contact is expected to reach each object with its own
    // view: the other's name, and a normal of opposite sign.
    auto& groundLog = ground.addComponent<ContactLog>();
    GameObject& crate = test::dynamicBox(world, "crate", Vec3(0.0f, 1.5f, 0.0f), 3.0f);
    auto& log = crate.addComponent<ContactLog>();
    test::runSeconds(world, 2.0f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.002f);
    const std::vector<std::string> seen = log.folded();
    // Asserted rather than expected, so that the test ends here instead of reading seen[0] and
    // seen[1] from a list that is too short.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], "enter ground");
    EXPECT_EQ(seen[1], "stay ground");
    // Counted on the raw log, so a crate that bounced off and landed again would show up as a
    // second enter.
    EXPECT_EQ(log.count("enter ground"), 1);
    EXPECT_EQ(log.lastTag, "Street");
    // The ground is a child of level, so the root reported is the top of the hierarchy and not the
    // object that was hit.
    EXPECT_EQ(log.lastRoot, "level");
    EXPECT_GT(log.lastNormal.y, 0.99f) << "normals point from the other collider towards us";
    EXPECT_EQ(groundLog.count("enter crate"), 1);
    EXPECT_LT(groundLog.lastNormal.y, -0.99f);
}

// The zone spans x = -1 to 1. The front part's leading face starts at -3.4 + 0.15 = -3.25 and
// reaches it after 2.25 / 4 = 0.56 s; the rear face, from -4.15, leaves at x = 1 after 5.15 / 4 =
// 1.29 s. The 2.5 s run therefore holds one whole pass with time to spare.
TEST(ScenePhysics, TriggerZoneAndBodyWithThreeCollidersHearEachOtherOnce) {
    World world;
    GameObject& zone = test::staticBox(world, "zone", Vec3(0.0f), Vec3(2.0f));
    zone.component<BoxCollider>().isTrigger = true;  // written as a field, picked up before the step
    auto& zoneLog = zone.addComponent<ContactLog>();
    GameObject& rider = world.createObject("rider");
    rider.transform().setPosition(Vec3(-4.0f, 0.0f, 0.0f));
    auto& body = rider.addComponent<RigidBody>();
    // Without this the rider would drop below the zone before reaching it, since nothing holds it
    // up.
    body.setUseGravity(false);
    for (int i = 0; i < 3; ++i) {
        GameObject& part = world.createObject("part" + std::to_string(i), &rider.transform());
        // The spacing equals the part size, so the three boxes form a row without gaps and one
        // part is still inside when the next arrives.
        part.transform().setLocalPosition(Vec3(0.3f * static_cast<float>(i), 0.0f, 0.0f));
        part.addComponent<BoxCollider>().setSize(Vec3(0.3f));
    }
    // The log sits on the object with the RigidBody, while the colliders sit on its children, so
    // the parts' events have to be passed up to the body's object and merged there.
    auto& log = rider.addComponent<ContactLog>();
    body.setVelocity(Vec3(4.0f, 0.0f, 0.0f));
    test::runSeconds(world, 2.5f);
    // The rider stays inside for many steps, yet one stay is expected: folded() merges repeats,
    // which keeps the list independent of the number of steps.
    EXPECT_EQ(log.folded(), (std::vector<std::string>{"trigger enter zone", "trigger stay zone", "trigger exit zone"}));
    ASSERT_FALSE(zoneLog.lines.empty());
    // Only the prefix is compared. The zone hears the name of the part that came in, and the test
    // does not fix which of the three is reported.
    EXPECT_EQ(zoneLog.lines.front().rfind("trigger enter part", 0), 0u) << zoneLog.lines.front();
    EXPECT_EQ(std::count_if(zoneLog.lines.begin(), zoneLog.lines.end(),
                            [](const std::string& l) { return l.rfind("trigger enter", 0) == 0; }),
              1);
    EXPECT_NEAR(rider.transform().position().x, -4.0f + 4.0f * 2.5f, 0.05f) << "a trigger never pushes";
}

// Moves its object by the transform every frame, as animation code would.
struct Mover : Component {
    // Distance per update, not per second, so the speed depends on how often the world updates.
    Vec3 step{0.0f};
    void update() override { transform().setPosition(transform().position() + step); }
};

// The first pass of the loop leaves static contacts at their default, the second turns them on.
// Everything else is equal, so the differing wall count can come only from that switch.
TEST(ScenePhysics, KinematicObjectMovedByCodePushesBodiesAndMeetsStaticCollidersWhenTurnedOn) {
    for (const bool staticContacts : {false, true}) {
        World world;
        world.system<PhysicsSystem>().physics().setGravity(Vec3(0.0f));
        GameObject& pusher = world.createObject("pusher");
        pusher.transform().setPosition(Vec3(-3.0f, 0.0f, 0.0f));
        pusher.addComponent<RigidBody>().setKinematic(true);
        if (staticContacts) pusher.component<RigidBody>().setStaticContacts(true);
        pusher.addComponent<BoxCollider>();
        // Nothing sets a velocity on the pusher. The motion comes from transform writes alone, and
        // the body must still turn them into a push on the crate.
        pusher.addComponent<Mover>().step = Vec3(0.05f, 0.0f, 0.0f);
        auto& log = pusher.addComponent<ContactLog>();
        GameObject& crate = test::dynamicBox(world, "crate", Vec3(0.0f));
        test::staticBox(world, "wall", Vec3(0.0f, 0.0f, 3.0f), Vec3(1.0f));
        test::runSeconds(world, 1.0f);
        EXPECT_GT(crate.transform().position().x, 0.5f);
        EXPECT_EQ(log.count("enter crate"), 1) << "dynamic bodies are always met";
        // The first leg runs along x at z = 0, and the wall's near face is at z = 2.5, so the wall
        // can be met only on this second leg.
        pusher.component<Mover>().step = Vec3(0.0f, 0.0f, 0.05f);
        test::runSeconds(world, 1.0f);
        EXPECT_EQ(log.count("enter wall"), staticContacts ? 1 : 0) << "static contacts " << staticContacts;
    }
}

// Where the static collider under (x, 10, 0) is, by a ray straight down; none: -1.
float staticTopAt(World& world, float x) {
    // The ray covers y = 10 down to y = -10. A hit at distance 8.5 means a top at 10 - 8.5 = 1.5.
    const auto hit = world.system<PhysicsSystem>().raycast(Vec3(x, 10.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 20.0f);
    // The value for a miss is also a possible height, so expected tops in the cases must stay away
    // from -1.
    return hit ? 10.0f - hit->distance : -1.0f;
}

TEST(ScenePhysics, StaticCollidersFollowEveryMoveOfTheirObjectsAndParents) {
    World world;
    GameObject& holder = world.createObject("holder");
    GameObject& other = world.createObject("other");
    other.transform().setPosition(Vec3(20.0f, 0.0f, 0.0f));
    // The holder stands at the origin for now, so local and world poses agree. The post's centre
    // is at y = 1 and its top at 1.5.
    GameObject& post = test::staticBox(world, "post", Vec3(0.0f, 1.0f, 0.0f), Vec3(1.0f), &holder.transform());
    GameObject& late = test::staticBox(world, "late", Vec3(10.0f, 3.0f, 0.0f), Vec3(1.0f), &holder.transform());
    // Switched off before the first run and left off through all the moves, so the last check sees
    // a collider that was never told of them while enabled.
    late.component<BoxCollider>().enabled = false;
    test::runSeconds(world, 0.1f);
    EXPECT_NEAR(staticTopAt(world, 0.0f), 1.5f, 1e-4f);
    EXPECT_EQ(staticTopAt(world, 10.0f), -1.0f) << "a disabled collider is not hit";

    struct Move {
        const char* what;
        // A plain function pointer, so the lambdas in the table must not capture; they get the
        // three objects as arguments instead.
        void (*apply)(GameObject& holder, GameObject& post, GameObject& other);
        float x;     // where the post then stands
        float top;   // and how high its top is
    };
    // Each move starts from the state the one before left, so the order matters. Turning the
    // holder by 180 degrees about z takes the post's local (0, 1, 0) to (0, -1, 0): centre at y =
    // -1, top at -0.5. Keeping that local pose under the other object gives (20, 1, 0), top 1.5,
    // and moving that parent to (-5, 1, 0) gives a centre at y = 2, top 2.5.
    const Move moves[] = {
        {"its parent moved", [](GameObject& h, GameObject&, GameObject&) { h.transform().setPosition(Vec3(3.0f, 0.0f, 0.0f)); }, 3.0f, 1.5f},
        {"the same place written again", [](GameObject& h, GameObject&, GameObject&) { h.transform().setPosition(Vec3(3.0f, 0.0f, 0.0f)); }, 3.0f, 1.5f},
        {"its parent turned over", [](GameObject& h, GameObject&, GameObject&) { h.transform().setLocalEulerAngles(Vec3(0.0f, 0.0f, 180.0f)); }, 3.0f, -0.5f},
        {"reparented, local pose kept", [](GameObject&, GameObject& p, GameObject& o) { p.transform().setParent(&o.transform(), false); }, 20.0f, 1.5f},
        {"its new parent moved", [](GameObject&, GameObject&, GameObject& o) { o.transform().setPosition(Vec3(-5.0f, 1.0f, 0.0f)); }, -5.0f, 2.5f},
    };
    for (const Move& m : moves) {
        m.apply(holder, post, other);
        test::runSeconds(world, 0.05f);
        EXPECT_NEAR(staticTopAt(world, m.x), m.top, 1e-4f) << m.what;
    }
    // Enabled after its parent moved and turned while it was off: it appears where it stands now.
    late.component<BoxCollider>().enabled = true;
    // The holder is still at (3, 0, 0) and turned over, so the local (10, 3, 0) becomes (-10, -3,
    // 0) + (3, 0, 0) = (-7, -3, 0), and the top of the unit box is at -2.5.
    test::runSeconds(world, 0.05f);
    EXPECT_NEAR(late.transform().position().x, -7.0f, 1e-4f);
    EXPECT_NEAR(staticTopAt(world, -7.0f), -2.5f, 1e-4f);
}

TEST(ScenePhysics, SettingTheTransformTeleportsADynamicBody) {
    World world;
    world.system<PhysicsSystem>().physics().setGravity(Vec3(0.0f));
    GameObject& crate = test::dynamicBox(world, "crate", Vec3(0.0f));
    crate.component<RigidBody>().setVelocity(Vec3(1.0f, 0.0f, 0.0f));
    test::runSeconds(world, 0.5f);
    // The write has to win over the pose the simulation gave the body, and must leave the velocity
    // alone: from x = 10 another 0.5 s at 1 unit per second ends at 10.5.
    crate.transform().setPosition(Vec3(10.0f, 5.0f, 0.0f));
    test::runSeconds(world, 0.5f);
    EXPECT_NEAR(crate.transform().position().x, 10.5f, 0.03f);
    EXPECT_NEAR(crate.transform().position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(crate.component<RigidBody>().velocity().x, 1.0f, 1e-4f);
}

// The cart has no collider of its own. It can land only through the box on its child, which starts
// at y = 2 and must stop at 0.5.
TEST(ScenePhysics, CollidersOnChildObjectsRideWithTheBodyAbove) {
    World world;
    test::staticBox(world, "ground", Vec3(0.0f, -1.0f, 0.0f), Vec3(40.0f, 2.0f, 40.0f));
    GameObject& root = world.createObject("cart");
    root.transform().setPosition(Vec3(0.0f, 2.0f, 0.0f));
    GameObject& side = world.createObject("side", &root.transform());
    side.transform().setLocalPosition(Vec3(1.0f, 0.0f, 0.0f));
    side.addComponent<BoxCollider>();  // awake before the body exists: it waits to be claimed
    root.addComponent<RigidBody>();
    test::runSeconds(world, 2.0f);
    EXPECT_NEAR(side.transform().position().y, 0.5f, 0.003f);
    // Compared as a difference, so a cart that drifts a little still passes while a child that
    // slips against its parent does not.
    EXPECT_NEAR(side.transform().position().x - root.transform().position().x, 1.0f, 1e-3f);
    EXPECT_EQ(side.component<BoxCollider>().attachedRigidbody(), &root.component<RigidBody>());
}

TEST(ScenePhysics, DisabledColliderAndInactiveObjectLeaveTheSimulation) {
    World world;
    test::staticBox(world, "ground", Vec3(0.0f, -1.0f, 0.0f), Vec3(40.0f, 2.0f, 40.0f));
    GameObject& a = test::dynamicBox(world, "a", Vec3(0.0f, 0.5f, 0.0f));
    GameObject& b = test::dynamicBox(world, "b", Vec3(3.0f, 0.5f, 0.0f));
    test::runSeconds(world, 0.5f);
    // With no collider left the crate falls freely for 1 s, about 4.9 units, far past the limit of
    // -1.
    a.component<BoxCollider>().enabled = false;
    b.setActive(false);
    test::runSeconds(world, 1.0f);
    EXPECT_LT(a.transform().position().y, -1.0f) << "without its collider it falls through";
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.01f) << "an inactive body is held still";
    // The ray starts at y = 5 and is 4.6 long, so it ends at 0.4: below the top of b at 1 but
    // above the ground at 0. Only b could stop it, and b is inactive.
    EXPECT_FALSE(world.system<PhysicsSystem>().raycast(Vec3(3.0f, 5.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 4.6f));
    b.setActive(true);
    test::runSeconds(world, 0.5f);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.01f);
    EXPECT_TRUE(world.system<PhysicsSystem>().raycast(Vec3(3.0f, 5.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 10.0f));
}

TEST(ScenePhysics, RaycastAnswersWithTheColliderItsBodyAndTheLayerMask) {
    World world;
    GameObject& crate = test::dynamicBox(world, "crate", Vec3(0.0f, 5.0f, 0.0f));
    crate.component<RigidBody>().setUseGravity(false);
    GameObject& post = test::staticBox(world, "post", Vec3(0.0f, 2.0f, 0.0f), Vec3(1.0f));
    // The layer number is a bit position in the ray's mask, so layer 9 is matched by 1u << 9.
    post.layer = 9;
    test::runSeconds(world, 0.1f);  // the layer is picked up before the next step
    auto& physics = world.system<PhysicsSystem>();
    // The crate's top is at 5.5, so the distance is 10 - 5.5 = 4.5. The post below it on the same
    // line must not be the answer, as the nearest hit wins.
    const auto down = physics.raycast(Vec3(0.0f, 10.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->collider, &crate.component<BoxCollider>());
    EXPECT_EQ(down->rigidbody, &crate.component<RigidBody>());
    EXPECT_NEAR(down->distance, 4.5f, 1e-3f);
    // Starts at y = 4, under the crate's bottom face at 4.5, so the post is the only thing in the
    // way and the mask alone decides between a hit and a miss.
    const auto below = physics.raycast(Vec3(0.0f, 4.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 10.0f, 1u << 9);
    ASSERT_TRUE(below);
    EXPECT_EQ(below->collider, &post.component<BoxCollider>());
    // The post has a collider but no RigidBody, so this is null even on a hit; callers must check
    // it before use.
    EXPECT_EQ(below->rigidbody, nullptr);
    EXPECT_FALSE(physics.raycast(Vec3(0.0f, 4.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 10.0f, 1u << 0));
}

TEST(ScenePhysics, CopiesGetTheirOwnBodiesAndDestroyingThemFreesThem) {
    registerPhysicsTypes();
    World world;
    test::staticBox(world, "ground", Vec3(0.0f, -1.0f, 0.0f), Vec3(40.0f, 2.0f, 40.0f));
    GameObject& original = test::dynamicBox(world, "crate", Vec3(0.0f, 3.0f, 0.0f));
    GameObject& copy = world.instantiate(original, Vec3(4.0f, 6.0f, 0.0f), identityRotation());
    PhysicsWorld& physics = world.system<PhysicsSystem>().physics();
    // Taken while both crates exist, so destroying the copy must leave exactly one body fewer.
    const std::size_t bodies = physics.bodies().size();
    ASSERT_NE(copy.component<RigidBody>().tryBody(), original.component<RigidBody>().tryBody());
    test::runSeconds(world, 3.0f);
    EXPECT_NEAR(copy.transform().position().y, 0.5f, 0.005f);
    EXPECT_NEAR(copy.transform().position().x, 4.0f, 0.01f);
    world.destroy(copy);
    test::runSeconds(world, 0.1f);
    EXPECT_EQ(physics.bodies().size(), bodies - 1);
}

// No step runs between waking the object and the checks, so the fields must be in the body and the
// shape as soon as it becomes active.
TEST(ScenePhysics, ContentFieldsReachTheBody) {
    registerPhysicsTypes();
    World world;
    GameObject& o = world.createObject("bike");
    o.setActive(false);  // fields first, awake after, as the loader does
    auto& body = o.addComponent<RigidBody>();
    auto& frame = o.addComponent<BoxCollider>();
    LoadContext ctx;
    ctx.file = "test.json";
    Registry::instance().readFields(*body.type(), body,
                                    nlohmann::json::parse(R"({"mass": 250, "drag": 0.05, "angularDrag": 10,
                                        "centerOfMass": [0, 0.35, 0], "constraints": 32})"),
                                    ctx);
    Registry::instance().readFields(*frame.type(), frame, nlohmann::json::parse(R"({"size": [0.4, 0.5, 1.6], "center": [0, 0.5, 0]})"), ctx);
    o.setActive(true);
    PhysicsBody* b = body.tryBody();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->mass(), 250.0f);
    EXPECT_EQ(b->angularDrag(), 10.0f);
    EXPECT_EQ(b->centerOfMass(), Vec3(0.0f, 0.35f, 0.0f));
    // The number 32 in the JSON has to arrive as this flag, so stored content depends on the
    // enum's numeric values.
    EXPECT_EQ(b->constraints(), Constraints::FreezeRotationZ);
    ASSERT_TRUE(frame.tryShape());
    EXPECT_EQ(frame.tryShape()->size(), Vec3(0.4f, 0.5f, 1.6f));
}

// There is no ground in this scene: a crate that was still dynamic would keep falling and fail the
// exact comparison at the end.
TEST(ScenePhysics, RemovingTheBodyLeavesItsCollidersStatic) {
    World world;
    GameObject& crate = test::dynamicBox(world, "crate", Vec3(0.0f, 2.0f, 0.0f));
    test::runSeconds(world, 0.2f);
    world.destroy(crate.component<RigidBody>());
    test::runSeconds(world, 0.5f);
    // Read after the removal has had time to act. The crate fell for a while before, so its height
    // is measured rather than assumed.
    const float y = crate.transform().position().y;
    const auto hit = world.system<PhysicsSystem>().raycast(Vec3(0.0f, 10.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &crate.component<BoxCollider>());
    EXPECT_EQ(hit->rigidbody, nullptr);
    EXPECT_NEAR(hit->point.y, y + 0.5f, 1e-3f);
    test::runSeconds(world, 0.5f);
    EXPECT_EQ(crate.transform().position().y, y) << "static now: it stays where it was";
}

// The anchor is in the bar's own space: (-1, 0, 0) from the centre at (1, 5, 0) is the world point
// (0, 5, 0), the bar's left end. No other body is named, so that end must stay there while gravity
// swings the rest down against a limit.
TEST(ScenePhysics, HingeJointHoldsItsBarToTheWorld) {
    World world;
    GameObject& bar = world.createObject("bar");
    bar.transform().setPosition(Vec3(1.0f, 5.0f, 0.0f));
    bar.addComponent<RigidBody>();
    bar.addComponent<BoxCollider>().setSize(Vec3(2.0f, 0.2f, 0.2f));
    auto& hinge = bar.addComponent<HingeJoint>();
    hinge.anchor = Vec3(-1.0f, 0.0f, 0.0f);
    hinge.axis = Vec3(0.0f, 0.0f, 1.0f);
    hinge.useLimits = true;
    hinge.minAngle = -30.0f;
    hinge.maxAngle = 30.0f;
    test::runSeconds(world, 3.0f);
    ASSERT_TRUE(hinge.tryJoint());
    EXPECT_NEAR(glm::length(bar.transform().transformPoint(Vec3(-1.0f, 0.0f, 0.0f)) - Vec3(0.0f, 5.0f, 0.0f)), 0.0f, 0.01f);
    // The absolute value leaves open which of the two limits counts as down.
    EXPECT_NEAR(std::fabs(hinge.angle()), 30.0f, 1.5f);
}

// Destroys what it hits and switches its own collider off, from inside the callback.
struct Wrecker : Component {
    int hits = 0;
    void onCollisionEnter(const Collision& c) override {
        ++hits;
        world().destroy(*c.gameObject);
        gameObject().component<BoxCollider>().enabled = false;
        // This collider belongs to the object destroyed just above, so destroy is asked for the
        // same thing twice, and the collision's pointers must stay usable until the callback
        // returns.
        world().destroy(*c.collider);
    }
};

// The unit boxes start with a gap of 1 and close at 3 units per second, so they meet after about
// 0.33 s, well inside the run.
TEST(ScenePhysics, CallbacksMayDestroyAndSwitchOffWhatTheyTouch) {
    World world;
    world.system<PhysicsSystem>().physics().setGravity(Vec3(0.0f));
    GameObject& crate = test::dynamicBox(world, "crate", Vec3(0.0f));
    GameObject& target = test::dynamicBox(world, "target", Vec3(2.0f, 0.0f, 0.0f));
    target.component<RigidBody>().setVelocity(Vec3(-3.0f, 0.0f, 0.0f));
    auto& wrecker = crate.addComponent<Wrecker>();
    target.addComponent<ContactLog>();  // hears its side of the contact, or nothing once its collider is gone
    test::runSeconds(world, 1.0f);
    EXPECT_EQ(wrecker.hits, 1);
    EXPECT_EQ(world.tryFind("target"), nullptr);
    EXPECT_FALSE(crate.component<BoxCollider>().enabled);
}

// Pushes with a velocity change in each of its fixed steps and notes the speed it saw.
struct StepPusher : Component {
    std::vector<float> seen;
    void fixedUpdate() override {
        auto& body = gameObject().component<RigidBody>();
        // Noted before the push, so each entry shows what the earlier steps' pushes have done.
        seen.push_back(body.velocity().x);
        body.addForce(Vec3(1.0f, 0.0f, 0.0f), ForceMode::VelocityChange);
    }
};

TEST(ScenePhysics, ForcesAddedInFixedUpdateActInThatStep) {
    World world;
    world.system<PhysicsSystem>().physics().setGravity(Vec3(0.0f));
    GameObject& crate = test::dynamicBox(world, "crate", Vec3(0.0f));
    auto& pusher = crate.addComponent<StepPusher>();
    test::runSeconds(world, 0.1f);
    ASSERT_GE(pusher.seen.size(), 4u);
    // Entry i must equal i: the first step sees 0, and each push adds 1 before the next one looks.
    // A force applied a step late would give 0, 0, 1, 2 instead.
    for (std::size_t i = 0; i < pusher.seen.size(); ++i) EXPECT_NEAR(pusher.seen[i], static_cast<float>(i), 1e-5f);
}

}  // namespace
}  // namespace eng
