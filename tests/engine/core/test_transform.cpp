// World poses through deep hierarchies: one pass from the root down must give exactly what
// composing level by level gives, also past the depth the one-pass walk keeps on its stack, and
// also when the poses are remembered between asks. Change stamps move with every real change.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/angles.h"
#include "engine/core/world.h"

using namespace eng;

namespace {

// A world pose built one level at a time, used as the reference result. Its defaults are the pose
// that changes nothing.
struct LevelByLevel {
    Vec3 position{0.0f};
    Quat rotation = identityRotation();
    Vec3 scale{1.0f};
};

// Results are compared with exact equality, so the reference must do the same float operations in
// the same order as the transform. A regrouped formula that is equal on paper could differ in the
// last bits and fail.
TEST(Transform, DeepChainsComposeExactlyAsLevelByLevel) {
    // Depths 64 and 65 differ by a single level, so a walk with room for 64 would be tried both
    // just full and one past its end.
    for (int depth : {1, 2, 12, 64, 65, 150}) {
        World world;
        std::vector<GameObject*> chain;
        LevelByLevel expected;
        for (int i = 0; i < depth; ++i) {
            GameObject& o = world.createObject("level");
            if (!chain.empty()) o.transform().setParent(&chain.back()->transform(), false);
            // The remainders 7, 5, 4 and 3 make the levels differ from each other, so a skipped or
            // swapped level shows up in the tip's pose.
            const Vec3 p(0.1f * static_cast<float>(i % 7), 0.3f, -0.05f * static_cast<float>(i % 3));
            const Quat r = glm::normalize(Quat(1.0f, 0.01f * static_cast<float>(i % 5), 0.02f, -0.015f));
            const Vec3 s(1.0f + 0.001f * static_cast<float>(i % 4), 1.0f, 0.999f);
            o.transform().setLocalPosition(p);
            o.transform().setLocalRotation(r);
            o.transform().setLocalScale(s);
            // Read back so that the reference uses the rotation the transform really holds,
            // whatever the setter did to its bits.
            const Quat stored = o.transform().localRotation();
            if (i == 0) {
                expected = {p, stored, s};
            } else {
                // Position must come first, because it needs the rotation and scale of the parent
                // before the next two lines add this level's own.
                expected.position = expected.position + expected.rotation * (expected.scale * p);
                // Normalized at each level, not once at the end, since the two differ in rounding
                // and the comparison is exact.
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
        // Setting a world position has to undo the parents' poses. That way back rounds
        // differently from the way down, so this check allows a small distance where the others
        // demand equality.
        movable.setPosition(movable.position());
        EXPECT_NEAR(glm::distance(movable.localPosition(), local), 0.0f, 1e-4f) << "depth " << depth;
    }
}

}  // namespace

namespace {

// The world pose composed from the locals by hand, root first, with the operations of a walk.
LevelByLevel composedByHand(const Transform& t) {
    std::vector<const Transform*> chain;
    // Collects from the transform up to its root, so the root ends up last and the composition
    // below runs backwards through the list.
    for (const Transform* p = &t; p; p = p->parent()) chain.push_back(p);
    LevelByLevel pose{chain.back()->localPosition(), chain.back()->localRotation(), chain.back()->localScale()};
    // Starts one past the root, whose local pose is already the starting value. For a transform
    // without a parent the loop does not run.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
        pose.position = pose.position + pose.rotation * (pose.scale * (*it)->localPosition());
        pose.rotation = glm::normalize(pose.rotation * (*it)->localRotation());
        pose.scale = pose.scale * (*it)->localScale();
    }
    return pose;
}

// Asks for the pose as a whole and then for each part alone, since both ways must agree. The
// reference reads local values only, so it cannot be misled by a stale remembered pose.
void expectSameAsByHand(const Transform& t, const char* after) {
    const LevelByLevel expected = composedByHand(t);
    const Transform::WorldPose pose = t.worldPose();
    EXPECT_EQ(pose.position, expected.position) << after;
    EXPECT_EQ(pose.rotation, expected.rotation) << after;
    EXPECT_EQ(pose.scale, expected.scale) << after;
    EXPECT_EQ(t.position(), expected.position) << after;
    EXPECT_EQ(t.rotation(), expected.rotation) << after;
    EXPECT_EQ(t.lossyScale(), expected.scale) << after;
}

}  // namespace

// root, middle and leaf form one chain, and other stands apart. Each case changes only middle, so
// the stamps can be checked above it, on it and below it.
TEST(TransformChanges, EveryChangeMovesTheStampsOfItselfAndWhatHangsBelow) {
    struct Case {
        const char* name;
        // The second transform matters only to the two cases that hang middle under another
        // parent; the rest ignore it.
        void (*change)(Transform& middle, Transform& elsewhere);
    };
    const Case cases[] = {
        {"local position", [](Transform& t, Transform&) { t.setLocalPosition(t.localPosition() + Vec3(0.5f, 0, 0)); }},
        {"local rotation", [](Transform& t, Transform&) { t.setLocalRotation(angleAxis(20.0f, Vec3(0, 1, 0)) * t.localRotation()); }},
        {"local scale", [](Transform& t, Transform&) { t.setLocalScale(Vec3(2.0f)); }},
        {"local euler angles", [](Transform& t, Transform&) { t.setLocalEulerAngles(Vec3(0, 33, 0)); }},
        {"world position", [](Transform& t, Transform&) { t.setPosition(Vec3(4, 5, 6)); }},
        {"world rotation", [](Transform& t, Transform&) { t.setRotation(angleAxis(-40.0f, Vec3(1, 0, 0))); }},
        {"world euler angles", [](Transform& t, Transform&) { t.setEulerAngles(Vec3(10, 0, 0)); }},
        {"translate", [](Transform& t, Transform&) { t.translate(Vec3(0, 0, 1)); }},
        {"rotate", [](Transform& t, Transform&) { t.rotate(Vec3(0, 15, 0)); }},
        {"rotate in world space", [](Transform& t, Transform&) { t.rotate(Vec3(0, 15, 0), Space::World); }},
        {"rotate around", [](Transform& t, Transform&) { t.rotateAround(Vec3(0), Vec3(0, 1, 0), 30.0f); }},
        {"look at", [](Transform& t, Transform&) { t.lookAt(Vec3(9, 0, 9)); }},
        {"reparented, world pose kept", [](Transform& t, Transform& other) { t.setParent(&other, true); }},
        {"reparented, local pose kept", [](Transform& t, Transform& other) { t.setParent(&other, false); }},
        {"made a root", [](Transform& t, Transform&) { t.setParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        // A new world for each case, so that no change builds on the one before.
        World world;
        Transform& root = world.createObject("root").transform();
        root.setLocalPosition(Vec3(1, 2, 3));
        Transform& middle = world.createObject("middle", &root).transform();
        middle.setLocalPosition(Vec3(0, 1, 0));
        middle.setLocalRotation(angleAxis(10.0f, Vec3(0, 0, 1)));
        Transform& leaf = world.createObject("leaf", &middle).transform();
        leaf.setLocalPosition(Vec3(0, 0, 2));
        Transform& other = world.createObject("other").transform();
        other.setLocalPosition(Vec3(-3, 0, 0));
        // The scale of 0.5 makes the new parent matter for more than an offset: with its local
        // pose kept, middle goes from (1, 3, 3) to (-3, 0.5, 0) in the world.
        other.setLocalScale(Vec3(0.5f));
        expectSameAsByHand(leaf, "before");   // fills the remembered poses

        // Taken after the poses were asked for, so the comparisons below measure the change alone
        // and not the first reading.
        const std::uint64_t middleWas = middle.changeStamp();
        const std::uint64_t leafWas = leaf.changeStamp();
        const std::uint64_t leafWorldWas = leaf.worldChangeStamp();
        const std::uint64_t rootWorldWas = root.worldChangeStamp();
        c.change(middle, other);
        EXPECT_GT(middle.changeStamp(), middleWas) << c.name;
        // Holds even for the reparenting that keeps the world pose: the stamp reports that
        // something above was changed, not that the resulting pose differs.
        EXPECT_GT(leaf.worldChangeStamp(), leafWorldWas) << c.name;
        // changeStamp covers a transform's own local values and parent, while worldChangeStamp
        // also covers what lies above it.
        EXPECT_EQ(leaf.changeStamp(), leafWas) << c.name << ": its own values did not change";
        EXPECT_EQ(root.worldChangeStamp(), rootWorldWas) << c.name << ": nothing above changed";
        expectSameAsByHand(leaf, c.name);
        expectSameAsByHand(middle, c.name);
    }
}

// Code that compares stamps would redo its work for nothing if writing the same value counted as a
// change. That includes naming the current parent again.
TEST(TransformChanges, WritingTheValueAlreadyHeldIsNoChange) {
    World world;
    Transform& root = world.createObject("root").transform();
    Transform& t = world.createObject("t", &root).transform();
    t.setLocalPosition(Vec3(1.5f, -2.0f, 0.25f));
    t.setLocalRotation(angleAxis(37.0f, Vec3(0, 1, 0)));
    t.setLocalScale(Vec3(1, 2, 3));
    const std::uint64_t was = t.changeStamp();
    t.setLocalPosition(t.localPosition());
    // The rotation must survive the round trip bit for bit. If the setter altered even the last
    // bit, the stamp would move.
    t.setLocalRotation(t.localRotation());
    t.setLocalScale(t.localScale());
    t.setParent(&root);
    EXPECT_EQ(t.changeStamp(), was);
    // Zero and minus zero are different bits: a write of one over the other counts.
    t.setLocalPosition(Vec3(0.0f));
    const std::uint64_t atZero = t.changeStamp();
    // An == comparison calls these two vectors equal and would drop the write, so the held value
    // has to be compared by its bits.
    t.setLocalPosition(Vec3(-0.0f, 0.0f, 0.0f));
    EXPECT_GT(t.changeStamp(), atZero);
}

// Changes are made at the root, in the middle and at a new parent, each after poses have been
// remembered further down. A remembered pose that misses one of them differs from the one composed
// by hand.
TEST(TransformChanges, RememberedPosesFollowChangesAnywhereOnLongChains) {
    // 70 levels also cross the depth the one-pass walk keeps on its stack.
    for (int depth : {3, 70}) {
        World world;
        std::vector<Transform*> chain;
        for (int i = 0; i < depth; ++i) {
            Transform& t = world.createObject("level", chain.empty() ? nullptr : chain.back()).transform();
            t.setLocalPosition(Vec3(0.1f * static_cast<float>(i % 5), 0.2f, 0.0f));
            t.setLocalRotation(glm::normalize(Quat(1.0f, 0.0f, 0.03f * static_cast<float>(i % 3), 0.01f)));
            chain.push_back(&t);
        }
        Transform& elsewhere = world.createObject("elsewhere").transform();
        elsewhere.setLocalPosition(Vec3(7, 0, 0));
        Transform& tip = *chain.back();
        // For depth 70 this is level 35, with nearTip at 68. For depth 3 both are level 1, the
        // same transform.
        Transform& middle = *chain[static_cast<std::size_t>(depth / 2)];
        Transform& nearTip = *chain[static_cast<std::size_t>(depth - 2)];
        expectSameAsByHand(tip, "first");
        // Asking in the middle as well leaves remembered poses at two heights of the chain before
        // the first change.
        expectSameAsByHand(middle, "first");

        chain.front()->setLocalPosition(Vec3(0, 3, 0));
        expectSameAsByHand(tip, "root moved");
        middle.setLocalScale(Vec3(1.5f));
        // nearTip is brought up to date before the tip is asked. The tip must still notice that
        // its own pose is old, although its parent is current again.
        expectSameAsByHand(nearTip, "middle scaled");
        expectSameAsByHand(tip, "middle scaled");
        // Cuts the chain in two: the levels from middle down now hang below elsewhere, and the old
        // root keeps only those above middle.
        middle.setParent(&elsewhere, false);
        expectSameAsByHand(tip, "middle reparented");
        const std::uint64_t tipStamp = tip.worldChangeStamp();
        chain.front()->setLocalPosition(Vec3(0, -3, 0));
        // A stamp that still followed the old chain would move here and report a change that
        // cannot reach the tip.
        EXPECT_EQ(tip.worldChangeStamp(), tipStamp) << "the old parents are no longer above it";
        expectSameAsByHand(tip, "old root moved");
        elsewhere.setLocalRotation(angleAxis(90.0f, Vec3(0, 1, 0)));
        // Still compared with the stamp taken before the old root moved, so this rise comes from
        // the new root alone.
        EXPECT_GT(tip.worldChangeStamp(), tipStamp);
        expectSameAsByHand(tip, "new root turned");
    }
}
