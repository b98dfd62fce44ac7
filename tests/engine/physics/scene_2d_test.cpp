// The 2D side of the physics system in a scene.
#include <gtest/gtest.h>

#include "engine/physics/collider_2d.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "scene_fixture.h"

namespace eng {
namespace {

// The object gets a collider but no rigid body, so it stays where it is placed. Its depth is 0.
GameObject& box2D(World& world, const std::string& name, Vec2 at, Vec2 size, bool trigger = false) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(Vec3(at, 0.0f));
    o.setActive(false);  // fields first, then awake
    auto& box = o.addComponent<BoxCollider2D>();
    box.size = size;
    box.isTrigger = trigger;
    o.setActive(true);
    return o;
}

TEST(Scene2D, FallingBodyHearsTheTriggerAndTheFloorOnce) {
    World world;
    box2D(world, "floor", Vec2(0.0f, -0.5f), Vec2(20.0f, 1.0f));
    box2D(world, "gate", Vec2(0.0f, 2.0f), Vec2(4.0f, 0.5f), true);
    GameObject& crate = world.createObject("crate");
    // The crate starts at depth 3 while floor and gate are at 0. Depth must neither stop the
    // contacts nor be lost when the body's 2D position is written back.
    crate.transform().setPosition(Vec3(0.0f, 4.0f, 3.0f));
    crate.addComponent<RigidBody2D>();
    crate.addComponent<BoxCollider2D>();
    auto& log = crate.addComponent<test::ContactLog>();
    test::runSeconds(world, 3.0f);
    // The gate spans y from 1.75 to 2.25, above the floor, so its line comes first. The log writes
    // 2D enters only, so the list is exact without any stay or exit lines, and a second landing
    // would fail it.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"trigger2D gate", "enter2D floor"}));
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(crate.transform().position().z, 3.0f) << "the plane's depth is kept";
}

TEST(Scene2D, HingedPlankHangsFromItsAnchor) {
    World world;
    GameObject& plank = world.createObject("plank");
    plank.transform().setPosition(Vec3(0.0f, 5.0f, 0.0f));
    plank.addComponent<RigidBody2D>();
    // The body was added while the object was active, so it has to come through being switched off
    // and on again with the collider joining it.
    plank.setActive(false);
    auto& box = plank.addComponent<BoxCollider2D>();
    box.size = Vec2(2.0f, 0.2f);
    box.offset = Vec2(1.0f, 0.0f);
    plank.setActive(true);
    // The anchor keeps its default, the object's origin at (0, 5). The box offset puts the plank's
    // left end there.
    plank.addComponent<HingeJoint2D>();
    float lowest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        world.frame(1.0f / 60.0f);
        // This is the height of the plank's own x axis: 0 when level, -1 when pointing straight
        // down. The lowest value is kept because the plank swings on past the vertical and may be
        // anywhere at the end.
        lowest = std::min(lowest, (plank.transform().rotation() * Vec3(1.0f, 0.0f, 0.0f)).y);
        ASSERT_NEAR(plank.transform().position().x, 0.0f, 0.01f);
        ASSERT_NEAR(plank.transform().position().y, 5.0f, 0.01f);
    }
    EXPECT_LT(lowest, -0.98f) << "it swings down through the vertical about its anchor";
}

}  // namespace
}  // namespace eng
