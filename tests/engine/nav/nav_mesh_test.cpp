// Baking a surface and querying it: paths round a block, partial paths, walkable tags, costs.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/physics/rigid_body.h"
#include "nav_scene.h"

namespace eng {
namespace {

using test::NavScene;

// Builds small sets of boxes, bakes them and judges the mesh by the answers of the nav system:
// path status, length, corners and nearest points. Boxes, tags and costs have to be in place
// before the frame in which the surface starts, because that frame bakes. Several cases ask for a
// path from x = -30 to x = 30, whose straight length of 60 m shows whether something was driven
// over or driven round.
TEST(NavMeshBake, PlaneWithABlockGivesPathsRoundItAndPartialOnesIntoIt) {
    NavScene s;
    s.block();
    s.bake();
    ASSERT_NE(s.nav().mesh(), nullptr);
    EXPECT_GT(s.nav().mesh()->polygonCount(), 0);
    EXPECT_GT(s.nav().mesh()->tileCount(), 1);

    const NavPath round = s.nav().findPath({-30.0f, 0.0f, 0.0f}, {30.0f, 0.0f, 0.0f});
    EXPECT_EQ(round.status, NavPathStatus::Complete);
    // The block reaches 10 m to each side of the line, so even a path touching its corners is
    // about 64.7 m long.
    EXPECT_GT(round.length, 60.5f);
    // A start, an end and at least one turn between them.
    ASSERT_GE(round.corners.size(), 3u);   // it turns at the block's corners
    EXPECT_NEAR(round.corners.front().x, -30.0f, 0.3f);
    EXPECT_NEAR(round.corners.back().x, 30.0f, 0.3f);

    const NavPath inside = s.nav().findPath({-30.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(inside.status, NavPathStatus::Partial);
    ASSERT_FALSE(inside.corners.empty());
    const Vec3 end = inside.corners.back();
    EXPECT_GT(std::max(std::abs(end.x), std::abs(end.z)), 10.0f);   // it ends beside the block

    // A start 250 m off the plane has no mesh near it, which gives no path at all and not a
    // partial one.
    EXPECT_EQ(s.nav().findPath({300.0f, 0.0f, 0.0f}, {30.0f, 0.0f, 0.0f}).status, NavPathStatus::None);
}

struct RoofCase {
    const char* tag;
    bool walkable;
};

class NavRoofs : public ::testing::TestWithParam<RoofCase> {};

TEST_P(NavRoofs, OnlyAWalkableTagMakesARoofAPlaceToDrive) {
    NavScene s;
    s.block(GetParam().tag);
    s.bake();
    const auto onRoof = s.nav().nearestPoint({0.0f, 5.0f, 0.0f});
    // The street lies at 0 and the roof at 5, so a height above 4.5 can only be the roof. The
    // value is tested first because there may be no point near.
    EXPECT_EQ(onRoof.has_value() && onRoof->y > 4.5f, GetParam().walkable);
}

INSTANTIATE_TEST_SUITE_P(Tags, NavRoofs,
                         ::testing::Values(RoofCase{"Untagged", false}, RoofCase{"roof", false}, RoofCase{"Street", true},
                                           RoofCase{"ramp", true}));

TEST(NavMeshBake, GrassCostsThreeSoPathsGoRoundALawnUnlessItIsCheap) {
    for (const bool cheapGrass : {false, true}) {
        NavScene s;
        s.box("lawn", {0.0f, 0.05f, 0.0f}, {40.0f, 0.1f, 40.0f}, "Grass");
        NavMeshSurface& surface = s.surface();
        // The costs are cleared before the frame below, which is the one that bakes.
        if (cheapGrass) surface.areaCosts.clear();
        s.frame();
        const NavPath p = s.nav().findPath({-30.0f, 0.0f, 0.0f}, {30.0f, 0.0f, 0.0f});
        ASSERT_EQ(p.status, NavPathStatus::Complete);
        if (cheapGrass) EXPECT_LT(p.length, 61.0f) << "straight over the lawn";
        else EXPECT_GT(p.length, 70.0f) << "round the lawn";
    }
}

TEST(NavMeshBake, KerbsAreClimbedButAWallIsNot) {
    NavScene s;
    s.box("pavement", {0.0f, 0.06f, 20.0f}, {100.0f, 0.12f, 20.0f}, "Street");   // z 10 to 30
    // The wall is as wide as the plane, so there is no way round its ends and the path beyond it
    // stays partial.
    s.box("wall", {0.0f, 1.0f, -20.0f}, {100.0f, 2.0f, 1.0f}, "Street");         // across the plane
    s.bake();
    EXPECT_EQ(s.nav().findPath({0.0f, 0.0f, 0.0f}, {0.0f, 0.12f, 20.0f}).status, NavPathStatus::Complete);
    EXPECT_EQ(s.nav().findPath({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -40.0f}).status, NavPathStatus::Partial);
}

TEST(NavMeshBake, TriggersBodiesAndDisabledCollidersAreLeftOut) {
    NavScene s;
    // All three boxes stand across the line z = 0. Any one of them baked in would lengthen the
    // path: round the crate alone it is about 62.3 m, above the 60.5 checked below.
    s.box("trigger", {0.0f, 2.5f, 0.0f}, {20.0f, 5.0f, 20.0f}).component<BoxCollider>().isTrigger = true;
    s.box("off", {20.0f, 2.5f, 0.0f}, {10.0f, 5.0f, 10.0f}).component<BoxCollider>().enabled = false;
    s.box("crate", {-20.0f, 2.5f, 0.0f}, {10.0f, 5.0f, 10.0f}).addComponent<RigidBody>();
    s.bake();
    const NavPath p = s.nav().findPath({-30.0f, 0.0f, 0.0f}, {30.0f, 0.0f, 0.0f});
    EXPECT_EQ(p.status, NavPathStatus::Complete);
    EXPECT_LT(p.length, 60.5f);
}

TEST(NavMeshBake, TheSurfaceBakesWhereItsSetWasPlacedAndDestroyingItDropsTheMesh) {
    NavScene s;
    // The ground is a child of the set and moves along with it, so the mesh has to lie around x =
    // 500 with nothing left at the origin.
    s.set.transform().setPosition({500.0f, 10.0f, 0.0f});
    NavMeshSurface& surface = s.bake();
    EXPECT_FALSE(s.nav().nearestPoint({0.0f, 0.0f, 0.0f}).has_value());
    const auto moved = s.nav().nearestPoint({500.0f, 10.0f, 0.0f});
    ASSERT_TRUE(moved.has_value());
    EXPECT_NEAR(moved->y, 10.0f, 0.2f);
    // Only the surface component is destroyed; the set and its ground stay in the world.
    s.world.destroy(surface);
    s.frame();
    EXPECT_EQ(s.nav().mesh(), nullptr);
    EXPECT_EQ(s.nav().findPath({500.0f, 10.0f, 0.0f}, {510.0f, 10.0f, 0.0f}).status, NavPathStatus::None);
}

TEST(NavMeshBake, UnusableSettingsAndCostsSayWhatIsWrong) {
    NavScene s;
    NavMeshSurface& surface = s.surface();
    surface.settings.cellSize = 0.0f;
    // Baked by a direct call and not through a frame, so that the exception reaches the test.
    EXPECT_THROW(surface.bake(), std::runtime_error);
    // The settings are made valid again, so the second failure can come only from the cost.
    surface.settings = {};
    surface.areaCosts = {{"Grass", 0.5f}};
    try {
        surface.bake();
        FAIL() << "a cost below 1 was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Grass"), std::string::npos);
    }
}

}  // namespace
}  // namespace eng
