// World poses through deep hierarchies: one pass from the root down must give exactly what
// composing level by level gives, also past the depth the one-pass walk keeps on its stack.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"

using namespace eng;

namespace {

struct LevelByLevel {
    Vec3 position{0.0f};
    Quat rotation = identityRotation();
    Vec3 scale{1.0f};
};

TEST(Transform, DeepChainsComposeExactlyAsLevelByLevel) {
    for (int depth : {1, 2, 12, 64, 65, 150}) {
        World world;
        std::vector<GameObject*> chain;
        LevelByLevel expected;
        for (int i = 0; i < depth; ++i) {
            GameObject& o = world.createObject("level");
            if (!chain.empty()) o.transform().setParent(&chain.back()->transform(), false);
            const Vec3 p(0.1f * static_cast<float>(i % 7), 0.3f, -0.05f * static_cast<float>(i % 3));
            const Quat r = glm::normalize(Quat(1.0f, 0.01f * static_cast<float>(i % 5), 0.02f, -0.015f));
            const Vec3 s(1.0f + 0.001f * static_cast<float>(i % 4), 1.0f, 0.999f);
            o.transform().setLocalPosition(p);
            o.transform().setLocalRotation(r);
            o.transform().setLocalScale(s);
            const Quat stored = o.transform().localRotation();
            if (i == 0) {
                expected = {p, stored, s};
            } else {
                expected.position = expected.position + expected.rotation * (expected.scale * p);
                expected.rotation = glm::normalize(expected.rotation * stored);
                expected.scale = expected.scale * s;
            }
            chain.push_back(&o);
        }
        const Transform& tip = chain.back()->transform();
        EXPECT_EQ(tip.position(), expected.position) << "depth " << depth;
        EXPECT_EQ(tip.rotation(), expected.rotation) << "depth " << depth;
        EXPECT_EQ(tip.lossyScale(), expected.scale) << "depth " << depth;
        const Transform::WorldPose pose = tip.worldPose();
        EXPECT_EQ(pose.position, expected.position) << "depth " << depth;
        // Placing the tip where it already is keeps its local pose.
        Transform& movable = chain.back()->transform();
        const Vec3 local = movable.localPosition();
        movable.setPosition(movable.position());
        EXPECT_NEAR(glm::distance(movable.localPosition(), local), 0.0f, 1e-4f) << "depth " << depth;
    }
}

}  // namespace
