// A trigger volume's scene event runs its calls once per entry of the named root, however many
// bodies and colliders that root brings in.
#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/physics/trigger_event.h"
#include "tests/engine/physics/scene_fixture.h"

namespace eng {
namespace {

// The target of the event's call. It keeps the count and the last argument, so a test can tell
// both how often it was called and with what.
struct Doorbell : Component {
    int rings = 0;
    int lastArgument = 0;
    void ring(int v) {
        ++rings;
        lastArgument = v;
    }
};

// A root of two bodies side by side, each with two colliders, moving along x.
GameObject& twoBodyRider(World& world, const std::string& name, float x, float speed) {
    // The bodies sit 0.6 apart in z and move side by side, so both enter the gate in the same
    // pass, with four colliders between them.
    GameObject& root = world.createObject(name);
    root.transform().setPosition(Vec3(x, 0.0f, 0.0f));
    for (int b = 0; b < 2; ++b) {
        GameObject& body = world.createObject("body" + std::to_string(b), &root.transform());
        body.transform().setLocalPosition(Vec3(0.0f, 0.0f, 0.6f * static_cast<float>(b)));
        auto& rb = body.addComponent<RigidBody>();
        rb.setUseGravity(false);
        rb.setVelocity(Vec3(speed, 0.0f, 0.0f));
        for (int c = 0; c < 2; ++c) {
            GameObject& part = world.createObject("part" + std::to_string(c), &body.transform());
            part.transform().setLocalPosition(Vec3(0.3f * static_cast<float>(c), 0.0f, 0.0f));
            part.addComponent<BoxCollider>().setSize(Vec3(0.25f));
        }
    }
    return root;
}

struct TriggerEventTest : ::testing::Test {
    static void SetUpTestSuite() {
        // Registration goes to a Registry shared by the whole process, while gtest can run the
        // suite's set-up again when tests are repeated; the flag keeps it to one time.
        static bool registered = false;
        if (registered) return;
        registered = true;
        // The event finds its call by the operation's name, so this must have run before a bell is
        // rung.
        Registry::instance().component<Doorbell>("Doorbell").operation("ring", &Doorbell::ring);
    }
    TriggerEventTest() {
        GameObject& gate = test::staticBox(world, "gate", Vec3(0.0f), Vec3(1.0f, 4.0f, 4.0f));
        gate.component<BoxCollider>().isTrigger = true;
        event = &gate.addComponent<TriggerEvent>();
        // Compared with the name of the rider's root, not with the bodies or parts that touch the
        // gate.
        event->rootName = "mopo";
        GameObject& bell = world.createObject("bell");
        doorbell = &bell.addComponent<Doorbell>();
        event->onEnter.add(bell, "ring", Value(7));
    }
    World world;
    TriggerEvent* event = nullptr;
    Doorbell* doorbell = nullptr;
};

// The gate spans x = -0.5 to 0.5. At 4 units per second the rider goes from -4 to 4 in 2 s, and
// the reversed velocity brings it back to -4, so each run is one full pass.
TEST_F(TriggerEventTest, ARootOfSeveralBodiesRingsOncePerPass) {
    GameObject& bike = twoBodyRider(world, "mopo", -4.0f, 4.0f);
    test::runSeconds(world, 2.0f);
    EXPECT_EQ(doorbell->rings, 1);
    EXPECT_EQ(doorbell->lastArgument, 7);
    // Back through the gate: a second entry rings again.
    for (Transform* t : bike.transform().children()) t->gameObject().component<RigidBody>().setVelocity(Vec3(-4.0f, 0.0f, 0.0f));
    test::runSeconds(world, 2.0f);
    EXPECT_EQ(doorbell->rings, 2);
}

TEST_F(TriggerEventTest, OnlyTheNamedRootAndOnlyTheFirstTimeWhenAsked) {
    twoBodyRider(world, "police", -4.0f, 4.0f);
    test::runSeconds(world, 2.0f);
    EXPECT_EQ(doorbell->rings, 0);

    event->onlyFirst = true;
    GameObject& bike = twoBodyRider(world, "mopo", -4.0f, 4.0f);
    test::runSeconds(world, 2.0f);
    // The return pass is a real second entry, which onlyFirst must keep silent.
    for (Transform* t : bike.transform().children()) t->gameObject().component<RigidBody>().setVelocity(Vec3(-4.0f, 0.0f, 0.0f));
    test::runSeconds(world, 2.0f);
    EXPECT_EQ(doorbell->rings, 1);
}

// The first rider never drives out, so its colliders must be forgotten when it is destroyed; if
// they still counted as inside, the second rider would not be a new entry. Its parts stand at x =
// -0.2 and 0.1, both within the gate.
TEST_F(TriggerEventTest, ABikeDestroyedInsideDoesNotBlockTheNextOne) {
    GameObject& first = twoBodyRider(world, "mopo", -0.2f, 0.0f);   // spawned inside the gate
    test::runSeconds(world, 0.2f);
    EXPECT_EQ(doorbell->rings, 1);
    world.destroy(first);
    test::runSeconds(world, 0.1f);
    twoBodyRider(world, "mopo", -0.2f, 0.0f);                        // a restart spawns a new one there
    test::runSeconds(world, 0.2f);
    EXPECT_EQ(doorbell->rings, 2);
}

}  // namespace
}  // namespace eng
