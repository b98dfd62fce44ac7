// The 2D world: falling bodies, triggers, collisions, kinematic bodies, springs and hinges.
#include <gtest/gtest.h>

#include "engine/physics/physics_body_2d.h"
#include "engine/physics/physics_world_2d.h"

namespace eng {
namespace {

PhysicsBody2D& addBox2D(PhysicsWorld2D& world, BodyType type, Vec2 at, Vec2 size, bool trigger = false) {
    Body2DSettings s;
    s.type = type;
    s.position = at;
    PhysicsBody2D& body = world.createBody(s);
    Box2DShapeSettings box;
    box.size = size;
    box.trigger = trigger;
    body.createBox(box);
    return body;
}

// Adds 0 or 1 for each event that matches both phase and kind. The events are those of the latest
// step, so a total over a run has to be summed after every step.
int count(const PhysicsWorld2D& world, ContactPhase phase, bool trigger) {
    int n = 0;
    for (const ContactEvent2D& e : world.events()) n += e.phase == phase && e.trigger == trigger;
    return n;
}

TEST(World2D, FallingBodyFiresItsTriggerOnceAndLandsOnTheGround) {
    PhysicsWorld2D world;
    addBox2D(world, BodyType::Static, Vec2(0.0f, -0.5f), Vec2(20.0f, 1.0f));
    PhysicsBody2D& zone = addBox2D(world, BodyType::Static, Vec2(0.0f, 2.0f), Vec2(4.0f, 1.0f), true);
    PhysicsBody2D& crate = addBox2D(world, BodyType::Dynamic, Vec2(0.0f, 5.0f), Vec2(1.0f, 1.0f));
    int triggerEnters = 0;
    int triggerExits = 0;
    int landings = 0;
    // The events must be read inside the loop, because the next step replaces them. From y = 5 the
    // crate needs about 0.96 s to fall 4.5 units, so 150 steps leave it time to settle.
    for (int i = 0; i < 150; ++i) {
        world.step();
        triggerEnters += count(world, ContactPhase::Enter, true);
        triggerExits += count(world, ContactPhase::Exit, true);
        landings += count(world, ContactPhase::Enter, false);
        for (const ContactEvent2D& e : world.events())
            if (e.trigger) {
                // The zone may be either side of the pair, so both ends are compared by address.
                EXPECT_TRUE(&e.a->body() == &zone || &e.b->body() == &zone);
            }
    }
    EXPECT_EQ(triggerEnters, 1);
    EXPECT_EQ(triggerExits, 1);
    // The zone is passed once, so its counts are exact. A landing may break and remake its contact
    // while settling, so here one or more is accepted.
    EXPECT_GE(landings, 1);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.02f);
    EXPECT_GT(count(world, ContactPhase::Stay, false), 0) << "resting contact goes on";
}

TEST(World2D, GravityScaleAndMassShapeTheFall) {
    PhysicsWorld2D world;
    Body2DSettings s;
    s.mass = 3.0f;
    PhysicsBody2D& normal = world.createBody(s);
    // The same settings are changed and reused, so the second body differs from the first in
    // gravity scale and place but keeps the mass of 3.
    s.gravityScale = 0.0f;
    s.position = Vec2(5.0f, 0.0f);
    PhysicsBody2D& floating = world.createBody(s);
    Box2DShapeSettings box;
    normal.createBox(box);
    floating.createBox(box);
    // The mass comes from the settings and must not be worked out anew when a box is attached.
    EXPECT_NEAR(normal.mass(), 3.0f, 1e-5f);
    for (int i = 0; i < 50; ++i) world.step();
    // Fifty steps of 0.02 s make one second, so the speed reached equals g.
    EXPECT_NEAR(normal.velocity().y, -9.81f, 0.05f);
    EXPECT_EQ(floating.position().y, 0.0f);
    // An impulse changes speed by impulse over mass, 6 / 3 = 2, which shows after the next step.
    floating.addForce(Vec2(6.0f, 0.0f), ForceMode::Impulse);
    world.step();
    EXPECT_NEAR(floating.velocity().x, 2.0f, 1e-4f);
}

// As in Box2D, kinematic bodies touch dynamic bodies only; the pushed ball meets the trigger.
TEST(World2D, KinematicBodyPushesADynamicOneThroughATrigger) {
    // Zero gravity keeps the ball on the line y = 0 while it is pushed, since no floor holds it
    // up.
    PhysicsWorld2D world(Physics2DSettings{Vec2(0.0f), 0.02f, 8, 3});
    PhysicsBody2D& paddle = addBox2D(world, BodyType::Kinematic, Vec2(-3.0f, 0.0f), Vec2(1.0f, 1.0f));
    PhysicsBody2D& ball = addBox2D(world, BodyType::Dynamic, Vec2(0.0f, 0.0f), Vec2(0.5f, 0.5f));
    addBox2D(world, BodyType::Static, Vec2(1.5f, 0.0f), Vec2(0.2f, 3.0f), true);
    paddle.setVelocity(Vec2(3.0f, 0.0f));
    int triggerEnters = 0;
    for (int i = 0; i < 100; ++i) {
        world.step();
        triggerEnters += count(world, ContactPhase::Enter, true);
    }
    EXPECT_EQ(triggerEnters, 1);
    // The paddle covers 3 units a second for 100 steps of 0.02 s, from x = -3 to 3. Its front face
    // ends at 3.5, so a ball still ahead of it must be beyond 3.
    EXPECT_GT(ball.position().x, 3.0f);
}

TEST(World2D, SpringPullsTowardsItsLengthAndHingeKeepsItsLimits) {
    PhysicsWorld2D world;
    Body2DSettings s;
    s.position = Vec2(0.0f, -1.0f);
    PhysicsBody2D& weight = world.createBody(s);
    weight.createBox(Box2DShapeSettings{});
    SpringJoint2DSettings spring;
    // With no second body set, `anchorB` is a point in the world, and the weight hangs from the
    // origin.
    spring.bodyA = &weight;
    spring.anchorB = Vec2(0.0f, 0.0f);
    spring.distance = 1.0f;
    spring.stiffness = 200.0f;
    spring.damping = 20.0f;
    world.createSpringJoint(spring);
    // The weight keeps bouncing until the damping has eaten the swing, so the rest height is read
    // only after 300 steps. With mass 1 it is about -1.049.
    for (int i = 0; i < 300; ++i) world.step();
    // Hanging still: the spring stretches by m g / k beyond its length.
    EXPECT_NEAR(weight.position().y, -1.0f - 9.81f / 200.0f, 0.01f);

    s.position = Vec2(5.0f, 0.0f);
    PhysicsBody2D& arm = world.createBody(s);
    Box2DShapeSettings bar;
    bar.size = Vec2(2.0f, 0.2f);
    bar.offset = Vec2(1.0f, 0.0f);  // hinged at its left end
    arm.createBox(bar);
    // The anchors stay at their defaults, so the pivot is the body's own origin at (5, 0) and not
    // the middle of the bar.
    HingeJoint2DSettings hinge;
    hinge.bodyA = &arm;
    hinge.useLimits = true;
    hinge.lowerAngle = -30.0f;
    hinge.upperAngle = 30.0f;
    PhysicsJoint2D& joint = world.createHingeJoint(hinge);
    // The bar's weight lies to the right of the pivot, so gravity turns it clockwise, which is the
    // negative direction, until the limit of -30 degrees stops it.
    for (int i = 0; i < 200; ++i) world.step();
    // The origin is the pivot, so it must stay put while the bar turns about it.
    EXPECT_NEAR(arm.position().x, 5.0f, 0.01f);
    EXPECT_NEAR(arm.angle(), -30.0f, 1.0f) << "it hangs on its lower limit";
    EXPECT_NEAR(joint.hingeAngle(), -30.0f, 1.0f);
}

TEST(World2D, DestroyedBodyReportsNothingMore) {
    PhysicsWorld2D world;
    addBox2D(world, BodyType::Static, Vec2(0.0f, -0.5f), Vec2(20.0f, 1.0f));
    PhysicsBody2D& crate = addBox2D(world, BodyType::Dynamic, Vec2(0.0f, 0.5f), Vec2(1.0f, 1.0f));
    for (int i = 0; i < 5; ++i) world.step();
    // The crate starts with its underside on the ground. This assertion makes sure there were
    // events to lose, or the zero counts below would prove nothing.
    ASSERT_GT(world.events().size(), 0u);
    // Events point at shapes, so those of a destroyed body must go at once, and the next step must
    // not add an Exit for it. `crate` must not be used after this line.
    world.destroyBody(crate);
    EXPECT_EQ(world.events().size(), 0u);
    world.step();
    EXPECT_EQ(world.events().size(), 0u);
}

}  // namespace
}  // namespace eng
