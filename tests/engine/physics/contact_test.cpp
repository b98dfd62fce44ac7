// Resting contact, sleeping, collision and trigger events, layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_scene.h"

namespace eng {
namespace {

// Sets up small physics worlds, steps them and checks both where bodies end up and which enter,
// stay and exit events the steps report. Events are read right after a step, so the loops look at
// them between one step and the next. Kinematic bodies are driven by asking for a new position
// before each step. Many expected values follow from the box sizes: unit boxes touch when their
// centres are 1 m apart.
TEST(RestingContact, DroppedBoxSettlesAtItsHalfHeightAndSleeps) {
    PhysicsWorld world;
    test::addGround(world);
    PhysicsBody& box = test::addBox(world, Vec3(0.0f, 2.0f, 0.0f), Vec3(1.0f, 0.6f, 1.4f), 5.0f);
    test::run(world, test::stepsFor(6.0f));
    // The box is 0.6 m tall, so at rest on ground at height 0 its centre is at 0.3.
    EXPECT_NEAR(box.position().y, 0.3f, 0.001f);
    EXPECT_TRUE(box.isSleeping());
    box.addForce(Vec3(0.0f, 10.0f, 0.0f), ForceMode::VelocityChange);
    world.step();
    EXPECT_FALSE(box.isSleeping()) << "a push wakes it";
}

// Records every event of a step as text: "enter a b", "stay ...", "exit ...".
std::vector<std::string> collisionLog(const PhysicsWorld& world) {
    std::vector<std::string> lines;
    // Both shapes of every event must carry a C string as user data, because it is read as text
    // here without a check.
    for (const CollisionEvent& e : world.collisionEvents()) {
        const char* phase = e.phase == ContactPhase::Enter ? "enter" : e.phase == ContactPhase::Stay ? "stay" : "exit";
        lines.push_back(std::string(phase) + " " + static_cast<const char*>(e.a->userData()) + " " +
                        static_cast<const char*>(e.b->userData()));
    }
    return lines;
}

TEST(CollisionEvents, FallingBoxEntersStaysAndLeaves) {
    PhysicsWorld world;
    PhysicsBody& ground = test::addGround(world);
    // The cast only fits the setter's pointer type: the log reads the name and never writes it,
    // and a literal lives as long as the program.
    ground.shapes()[0]->setUserData(const_cast<char*>("ground"));
    PhysicsBody& box = test::addBox(world, Vec3(0.0f, 1.0f, 0.0f), Vec3(1.0f), 2.0f);
    box.shapes()[0]->setUserData(const_cast<char*>("box"));
    std::vector<std::string> seen;
    float impactSpeed = 0.0f;
    for (int i = 0; i < 60; ++i) {
        world.step();
        for (const CollisionEvent& e : world.collisionEvents()) {
            if (e.phase == ContactPhase::Enter) {
                impactSpeed = glm::length(e.relativeVelocity);
                ASSERT_GT(e.pointCount, 0u);
                for (const ContactPoint& p : world.contactPoints(e)) {
                    EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
                    // Only the size is checked, since the sign depends on which of the two shapes
                    // comes first.
                    EXPECT_NEAR(std::fabs(p.normal.y), 1.0f, 1e-3f);
                }
            }
        }
        // A line equal to the one before is dropped, so a long rest shows as a single "stay"
        // whatever its number of steps.
        for (auto& line : collisionLog(world))
            if (seen.empty() || seen.back() != line) seen.push_back(line);
    }
    // Thrown upwards at 8 m/s, the box leaves the ground within the ten steps that follow.
    box.addForce(Vec3(0.0f, 8.0f, 0.0f), ForceMode::VelocityChange);
    for (int i = 0; i < 10; ++i) {
        world.step();
        for (auto& line : collisionLog(world)) seen.push_back(line);
    }
    const std::vector<std::string> expected{"enter ground box", "stay ground box"};
    ASSERT_GE(seen.size(), 2u);
    // Only the first two lines are fixed; the exit is looked for anywhere, as the number of lines
    // before it is left open.
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 2), expected);
    EXPECT_NE(std::find(seen.begin(), seen.end(), "exit ground box"), seen.end());
    // Falling 0.5 m before touching: about sqrt(2 g h) = 3.1 m/s.
    EXPECT_NEAR(impactSpeed, 3.1f, 0.4f);
}

class KinematicThroughStatic : public ::testing::TestWithParam<bool> {};

TEST_P(KinematicThroughStatic, ReportsEnterThenExitUnlessStaticContactsAreOff) {
    const bool reports = GetParam();
    PhysicsWorld world(test::weightless());
    PhysicsBody& wall = test::addBox(world, Vec3(0.0f), Vec3(1.0f), 1.0f, BodyType::Static);
    PhysicsBody& mover = test::addBox(world, Vec3(-3.0f, 0.0f, 0.0f), Vec3(1.0f), 1.0f, BodyType::Kinematic);
    mover.setReportsStaticContacts(reports);
    int enters = 0;
    int exits = 0;
    // 60 steps of 0.1 m carry the mover from x = -3 to 3, right through the wall; the boxes
    // overlap while its x is between -1 and 1.
    for (int i = 0; i < 60; ++i) {
        mover.movePosition(mover.position() + Vec3(0.1f, 0.0f, 0.0f));
        world.step();
        for (const CollisionEvent& e : world.collisionEvents()) {
            // The order of the two shapes in an event is not relied on, so both are accepted.
            const bool ours = (&e.a->body() == &wall && &e.b->body() == &mover) ||
                              (&e.a->body() == &mover && &e.b->body() == &wall);
            ASSERT_TRUE(ours);
            // The comparison adds 1 or 0, which counts the events of that phase.
            enters += e.phase == ContactPhase::Enter;
            exits += e.phase == ContactPhase::Exit;
        }
    }
    // The wall must not hold the kinematic body back: it covers the full 6 m whether or not
    // contacts are reported.
    EXPECT_NEAR(mover.position().x, 3.0f, 1e-4f);
    EXPECT_EQ(enters, reports ? 1 : 0);
    EXPECT_EQ(exits, reports ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(All, KinematicThroughStatic, ::testing::Bool());

TEST(CollisionEvents, KinematicBodyPushesADynamicOne) {
    PhysicsWorld world(test::weightless());
    PhysicsBody& pusher = test::addBox(world, Vec3(-2.0f, 0.0f, 0.0f), Vec3(1.0f), 1.0f, BodyType::Kinematic);
    PhysicsBody& crate = test::addBox(world, Vec3(0.0f), Vec3(1.0f), 1.0f);
    // 50 steps of 0.04 m are 2 m. The pusher touches the crate after the first metre and has to
    // shove it along for the second.
    for (int i = 0; i < 50; ++i) {
        pusher.movePosition(pusher.position() + Vec3(0.04f, 0.0f, 0.0f));
        world.step();
    }
    EXPECT_GT(crate.position().x, 0.5f);
    // Touching unit boxes have centres 1 m apart, so this allows 5 cm of overlap.
    EXPECT_GE(crate.position().x - pusher.position().x, 0.95f);
}

// The step passes over sleeping static colliders without looking at them; bodies that come, go
// or change kind among many such colliders are still moved through the broadphase and pushed.
TEST(CollisionEvents, BodiesThatComeLaterOrChangeKindAmongManyStaticCollidersStillMeet) {
    PhysicsWorld world;
    test::addGround(world);
    std::vector<PhysicsBody*> posts;
    for (int i = 0; i < 30; ++i)
        posts.push_back(&test::addBox(world, Vec3(-30.0f + 2.0f * static_cast<float>(i), 0.5f, 20.0f), Vec3(1.0f), 1.0f,
                                      BodyType::Static));
    // These steps run before the late body exists, so it joins a world that has already dealt with
    // its static colliders.
    test::run(world, 10);
    PhysicsBody& late = test::addBox(world, Vec3(0.0f, 3.0f, 0.0f));
    test::run(world, test::stepsFor(2.0f));
    EXPECT_NEAR(late.position().y, 0.5f, 0.02f) << "a body added after the first steps lands";

    // Pushers along x at z = 5: one made kinematic, one turned kinematic after a static went.
    PhysicsBody& madeKinematic = test::addBox(world, Vec3(-2.0f, 0.5f, 5.0f), Vec3(1.0f), 1.0f, BodyType::Kinematic);
    // Taking a post from the middle of the row changes the set of static colliders between the
    // making of the two pushers.
    world.destroyBody(*posts[3]);
    PhysicsBody& turnedKinematic = test::addBox(world, Vec3(-2.0f, 0.5f, 10.0f));
    // The body was created with the default type and changes before any step has seen it.
    turnedKinematic.setType(BodyType::Kinematic);
    PhysicsBody* crates[] = {&test::addBox(world, Vec3(0.0f, 0.5f, 5.0f)), &test::addBox(world, Vec3(0.0f, 0.5f, 10.0f))};
    PhysicsBody* pushers[] = {&madeKinematic, &turnedKinematic};
    for (int i = 0; i < 50; ++i) {
        // Both pushers get their targets before the one step that moves them; each covers 2 m,
        // from x = -2 to 0.
        for (PhysicsBody* p : pushers) p->movePosition(p->position() + Vec3(0.04f, 0.0f, 0.0f));
        world.step();
    }
    for (int k = 0; k < 2; ++k) {
        EXPECT_GT(crates[k]->position().x, 0.5f) << "pusher " << k;
        EXPECT_GE(crates[k]->position().x - pushers[k]->position().x, 0.9f) << "pusher " << k;
    }
}

TEST(TriggerEvents, BodyWithThreeCollidersEntersStaysAndExitsOnceEach) {
    PhysicsWorld world(test::weightless());
    BodySettings zone;
    zone.type = BodyType::Static;
    PhysicsBody& gate = world.createBody(zone);
    ShapeSettings trigger;
    trigger.size = Vec3(2.0f);
    trigger.trigger = true;
    gate.createShape(trigger);

    BodySettings rider;
    rider.position = Vec3(-5.0f, 0.0f, 0.0f);
    rider.velocity = Vec3(5.0f, 0.0f, 0.0f);
    // Kept awake so that the rider coasts through the gate without falling asleep on the way.
    rider.canSleep = false;
    PhysicsBody& body = world.createBody(rider);
    for (float z : {-0.3f, 0.0f, 0.3f}) {
        ShapeSettings part;
        part.size = Vec3(0.5f);
        // The same offset is used for x and z, so the three parts reach the gate one after
        // another, 0.3 m apart. A count per collider would give several enters.
        part.position = Vec3(z, 0.0f, z);
        body.createShape(part);
    }
    std::vector<ContactPhase> phases;
    for (int i = 0; i < 150; ++i) {
        world.step();
        for (const TriggerContact& e : world.triggerEvents()) {
            EXPECT_EQ(&e.trigger->body(), &gate);
            EXPECT_EQ(e.otherBody, &body);
            EXPECT_EQ(&e.other->body(), &body);
            // Repeated phases are kept once, so the many stays become one entry while a second
            // enter after a stay would still show.
            if (phases.empty() || phases.back() != e.phase) phases.push_back(e.phase);
            ASSERT_LE(world.triggerEvents().size(), 1u) << "one pair however many colliders overlap";
        }
    }
    EXPECT_EQ(phases, (std::vector<ContactPhase>{ContactPhase::Enter, ContactPhase::Stay, ContactPhase::Exit}));
    EXPECT_NEAR(body.velocity().x, 5.0f, 1e-4f) << "a trigger never pushes";
}

TEST(TriggerEvents, TriggerRidingOnAKinematicBodyFindsStaticCollidersWhenTurnedOn) {
    // The same pass is made with static contacts off and on; only the second may report the post.
    for (const bool staticContacts : {false, true}) {
        PhysicsWorld world(test::weightless());
        PhysicsBody& post = test::addBox(world, Vec3(0.0f), Vec3(1.0f), 1.0f, BodyType::Static);
        BodySettings probe;
        probe.type = BodyType::Kinematic;
        probe.position = Vec3(-3.0f, 0.0f, 0.0f);
        probe.staticContacts = staticContacts;
        PhysicsBody& sensor = world.createBody(probe);
        ShapeSettings sphere;
        sphere.type = ShapeType::Sphere;
        sphere.radius = 0.5f;
        sphere.trigger = true;
        sensor.createShape(sphere);
        int enters = 0;
        // 40 steps of 0.1 m bring the sphere from x = -3 to about 1. It reaches the post at x =
        // -1, and the run ends about where it would leave, so only enters are counted.
        for (int i = 0; i < 40; ++i) {
            sensor.movePosition(sensor.position() + Vec3(0.1f, 0.0f, 0.0f));
            world.step();
            for (const TriggerContact& e : world.triggerEvents()) {
                EXPECT_EQ(e.otherBody, &post);
                enters += e.phase == ContactPhase::Enter;
            }
        }
        EXPECT_EQ(enters, staticContacts ? 1 : 0) << "static contacts " << staticContacts;
    }
}

TEST(Layers, IgnoredLayerPairsPassThroughEachOther) {
    PhysicsWorld world;
    world.setLayerCollision(0, 8, false);
    test::addGround(world);
    PhysicsBody& ghost = test::addBox(world, Vec3(0.0f, 1.0f, 0.0f));
    // The layer is changed before the first step, so the box never touches the ground on its old
    // one.
    ghost.shapes()[0]->setLayer(8);
    // The second box keeps its layer and must land, which shows that the ground still holds
    // whatever is not on the ignored pair.
    PhysicsBody& solid = test::addBox(world, Vec3(3.0f, 1.0f, 0.0f));
    test::run(world, 50);
    EXPECT_LT(ghost.position().y, -1.0f);
    EXPECT_NEAR(solid.position().y, 0.5f, 0.01f);
    for (const CollisionEvent& e : world.collisionEvents()) EXPECT_NE(&e.b->body(), &ghost);
}

TEST(Colliders, DisabledColliderStopsTouchingAndReportsExit) {
    PhysicsWorld world;
    test::addGround(world);
    PhysicsBody& box = test::addBox(world, Vec3(0.0f, 0.5f, 0.0f));
    // The box starts in touch with the ground; these steps establish the contact, without which
    // there would be no exit to report.
    test::run(world, 5);
    box.shapes()[0]->setEnabled(false);
    // A single step has to bring the exit, although the box has not moved away.
    world.step();
    bool exited = false;
    for (const CollisionEvent& e : world.collisionEvents()) exited = exited || e.phase == ContactPhase::Exit;
    EXPECT_TRUE(exited);
    test::run(world, 20);
    // A centre below 0 means that the box has sunk into the ground it rested on at 0.5.
    EXPECT_LT(box.position().y, 0.0f);
}

}  // namespace
}  // namespace eng
