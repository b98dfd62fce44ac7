// Ray and sphere casts: nearest hit, all hits, triggers, layer masks, ignored bodies.
#include <gtest/gtest.h>

#include "physics_scene.h"

namespace eng {
namespace {

// Three unit boxes stand in a row along +z: a trigger with its face at z = 1.5, a solid box on
// layer 3 at 4.5 and a dynamic one at 9.5. The tests never step the world, so queries must see
// bodies, layers and trigger flags as soon as they are set.
class RayCasts : public ::testing::Test {
protected:
    RayCasts() : world(test::weightless()) {
        near = &test::addBox(world, Vec3(0.0f, 0.0f, 5.0f), Vec3(1.0f), 1.0f, BodyType::Static);
        near->shapes()[0]->setLayer(3);
        zone = &test::addBox(world, Vec3(0.0f, 0.0f, 2.0f), Vec3(1.0f), 1.0f, BodyType::Static);
        zone->shapes()[0]->setTrigger(true);
        far = &test::addBox(world, Vec3(0.0f, 0.0f, 10.0f), Vec3(1.0f), 1.0f, BodyType::Dynamic);
    }
    PhysicsWorld world;
    // These pointers do not own anything; the bodies belong to `world` and live no longer than it
    // does.
    PhysicsBody* near = nullptr;
    PhysicsBody* zone = nullptr;
    PhysicsBody* far = nullptr;
};

TEST_F(RayCasts, NearestSolidHitSkipsTriggers) {
    // The direction has length 2 on purpose. The distance must still come out as 4.5 world units,
    // the near box's front face, and not 2.25.
    const auto hit = world.rayCast(Vec3(0.0f), Vec3(0.0f, 0.0f, 2.0f), 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, near);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
}

TEST_F(RayCasts, TriggersWhenAskedFor) {
    RayQuery query;
    query.hitTriggers = true;
    const auto hit = world.rayCast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), 100.0f, query);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, zone);
}

struct MaskCase {
    // Bit n lets layer n be hit, so `1u << 3` admits only the near box.
    std::uint32_t mask;
    int expectedBody;  // 0 none, 1 near, 2 far
};

class RayMasks : public RayCasts, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RayMasks, LayerMaskChoosesWhatCanBeHit) {
    RayQuery query;
    query.layerMask = GetParam().mask;
    const auto hit = world.rayCast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), 100.0f, query);
    // A miss is expected as null, which the comparison below also gets from an empty hit.
    const PhysicsBody* expected = GetParam().expectedBody == 1 ? near : GetParam().expectedBody == 2 ? far : nullptr;
    EXPECT_EQ(hit ? hit->body : nullptr, expected);
}

// The near box is on layer 3 and the far one on layer 0. Leaving out bit 3 therefore lets the ray
// pass through the near box to the far one, and bit 7 matches nothing.
INSTANTIATE_TEST_SUITE_P(All, RayMasks,
                         ::testing::Values(MaskCase{kAllLayers, 1}, MaskCase{1u << 3, 1}, MaskCase{1u << 0, 2},
                                           MaskCase{~(1u << 3), 2}, MaskCase{1u << 7, 0}));

TEST_F(RayCasts, AllHitsNearestFirstAndIgnoredBody) {
    std::vector<RayHit> hits;
    RayQuery query;
    query.hitTriggers = true;
    world.rayCastAll(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), 100.0f, hits, query);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].body, zone);
    EXPECT_EQ(hits[1].body, near);
    EXPECT_EQ(hits[2].body, far);
    query.ignoreBody = near;
    // The same vector is passed again without clearing, so the call must replace its contents:
    // appending would give 3 + 2 = 5.
    world.rayCastAll(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), 100.0f, hits, query);
    EXPECT_EQ(hits.size(), 2u);
}

TEST_F(RayCasts, ShortRayAndSphereCast) {
    // The near face is at 4.5, so a ray of length 4 ends before it.
    EXPECT_FALSE(world.rayCast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), 4.0f));
    // A sphere passing beside the near box still clips it.
    const auto hit = world.sphereCast(Vec3(0.8f, 0.0f, 0.0f), 0.5f, Vec3(0.0f, 0.0f, 1.0f), 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, near);
    EXPECT_FALSE(world.rayCast(Vec3(0.8f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 1.0f), 100.0f));
}

TEST(RayCastCompound, ReportsTheChildColliderThatWasHit) {
    PhysicsWorld world(test::weightless());
    BodySettings s;
    s.type = BodyType::Kinematic;
    PhysicsBody& body = world.createBody(s);
    ShapeSettings left;
    left.position = Vec3(-2.0f, 0.0f, 0.0f);
    PhysicsShape& a = body.createShape(left);
    ShapeSettings right;
    right.position = Vec3(2.0f, 0.0f, 0.0f);
    right.layer = 5;
    PhysicsShape& b = body.createShape(right);
    // Both shapes belong to one body, so the body alone cannot tell the hits apart; the hit must
    // name the shape.
    const auto hitLeft = world.rayCast(Vec3(-2.0f, 5.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 10.0f);
    const auto hitRight = world.rayCast(Vec3(2.0f, 5.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 10.0f);
    ASSERT_TRUE(hitLeft && hitRight);
    EXPECT_EQ(hitLeft->shape, &a);
    EXPECT_EQ(hitRight->shape, &b);
    // The mask is tested against the layer of each shape: only bit 0 is let through, so the shape
    // on layer 5 is missed.
    RayQuery onlyDefault;
    onlyDefault.layerMask = 1u;
    EXPECT_FALSE(world.rayCast(Vec3(2.0f, 5.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 10.0f, onlyDefault));
}

}  // namespace
}  // namespace eng
