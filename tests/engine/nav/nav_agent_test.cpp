// Agents on the crowd: warps and destinations, arrival, speed and stops, leaving and joining the
// crowd, frozen time, copies and reproducible runs.
#include <gtest/gtest.h>

#include <vector>

#include "nav_scene.h"

namespace eng {
namespace {

using test::flatDistance;
using test::kFrame;
using test::NavScene;

// Runs agents through short scripted drives on a small baked plane and checks where they are, how
// fast they move and whether the crowd counts them. Each case builds its own scene, changes an
// agent, steps 1/60 s frames and then reads the result. The mesh appears in the frame in which the
// surface starts, so the order of bake, warp and destination decides what an agent accepts. The
// drive helper bakes the scene itself, so its callers pass one that has no surface yet.
TEST(NavAgentPlacing, WarpsOntoTheMeshButNotFarOffItAndNeedsTheMeshForADestination) {
    NavScene s;
    s.bake();
    // The plane ends at x = 50, so this agent starts 150 m outside it and cannot join the mesh
    // where it stands.
    NavAgent& far = s.agent("far", {200.0f, 0.0f, 0.0f});
    EXPECT_FALSE(far.isOnNavMesh());
    EXPECT_FALSE(far.setDestination({10.0f, 0.0f, 10.0f})) << "a destination before the warp";
    EXPECT_FALSE(far.warp({100.0f, 0.0f, 0.0f})) << "50 m off the plane";
    // The refused warp must leave the transform exactly as it was, hence the comparison without a
    // tolerance.
    EXPECT_EQ(far.transform().position(), Vec3(200.0f, 0.0f, 0.0f));
    // The point is 3 m above the street, near enough to be taken; the agent is then put down on
    // the mesh at a height of about 0.
    EXPECT_TRUE(far.warp({10.0f, 3.0f, 10.0f}));
    EXPECT_TRUE(far.isOnNavMesh());
    EXPECT_NEAR(far.transform().position().y, 0.0f, 0.1f);
    EXPECT_TRUE(far.setDestination({20.0f, 0.0f, 10.0f}));
    // z = 300 lies 250 m past the edge. The refusal must not disturb the drive to x = 20 accepted
    // just before, which the next two checks confirm.
    EXPECT_FALSE(far.setDestination({0.0f, 0.0f, 300.0f})) << "no mesh near the point";
    EXPECT_TRUE(far.hasPath()) << "a failed destination keeps the path";
    EXPECT_NEAR(far.destination().x, 20.0f, 0.1f);
}

TEST(NavAgentPlacing, AWarpAndADestinationAskedBeforeTheBakeAreHeldForIt) {
    NavScene s;
    NavAgent& early = s.agent("early", {400.0f, 0.0f, 0.0f});
    // The agent lives through a frame with no mesh at all, so the calls below can only be kept for
    // later, and they still return true.
    s.frame();   // no surface yet
    EXPECT_TRUE(early.warp({-20.0f, 0.0f, -30.0f}));
    EXPECT_TRUE(early.setDestination({20.0f, 0.0f, -30.0f}));
    EXPECT_FALSE(early.isOnNavMesh());
    s.bake();
    // No further frame is run: the held warp has to be carried out within the frame that bakes.
    EXPECT_TRUE(early.isOnNavMesh());
    // The drive is 40 m, about 4 s at 10 m/s, so 6 s leaves time for speeding up and slowing down.
    s.run(6.0f);
    EXPECT_LT(flatDistance(early.transform().position(), {20.0f, 0.0f, -30.0f}), 0.5f);
}

TEST(NavAgentMotion, ArrivesAtItsSpeedAndStopsWithinTheStoppingDistance) {
    NavScene s;
    s.block();
    s.bake();
    // At z = -30 the straight line passes clear of the block, which reaches only to z = -10, so
    // the path length is the plain 80 m.
    NavAgent& a = s.agent("car", {-40.0f, 0.0f, -30.0f});
    // At 60 m/s² the agent reaches 10 m/s in a sixth of a second, so the travel time is close to
    // distance over speed.
    a.acceleration = 60.0f;
    a.stoppingDistance = 2.0f;
    const Vec3 goal{40.0f, 0.0f, -30.0f};
    ASSERT_TRUE(a.setDestination(goal));
    // The path is asked for first, so the remaining distance counts only once a path has been
    // found and cannot end the run early.
    const float seconds = s.runUntil([&] { return a.hasPath() && !a.pathPending() && a.remainingDistance() <= 2.0f; }, 20.0f);
    EXPECT_EQ(a.pathStatus(), NavPathStatus::Complete);
    // 80 m less the 2 m stopping distance is 78 m, or 7.8 s at 10 m/s, with a tenth allowed either
    // way. A run into the 20 s limit fails here.
    EXPECT_NEAR(seconds, 78.0f / 10.0f, 0.78f);
    s.run(2.0f);
    const float left = flatDistance(a.transform().position(), goal);
    EXPECT_LE(left, 2.05f);
    EXPECT_GT(left, 1.0f) << "it stops at the stopping distance, not at the goal";
    EXPECT_LT(glm::length(a.velocity()), 0.01f);
    EXPECT_NEAR(a.transform().eulerAngles().y, 90.0f, 1.0f) << "facing along +x, where it drove";
}

// An agent a second or two into an 80 m drive along +x.
NavAgent& drivingAgent(NavScene& s, float seconds) {
    s.bake();
    NavAgent& a = s.agent("car", {-40.0f, 0.0f, 30.0f});
    a.setDestination({40.0f, 0.0f, 30.0f});
    // Callers pass at most 2 s, about 20 m of the 80, so the agent is still well short of its goal
    // when they take over.
    s.run(seconds);
    return a;
}

TEST(NavAgentMotion, ASpeedChangeAndAStopActAtOnce) {
    NavScene s;
    NavAgent& a = drivingAgent(s, 2.0f);
    EXPECT_NEAR(glm::length(a.velocity()), 10.0f, 0.1f);
    a.speed = 3.0f;
    // A single frame is all the agent gets to come down from 10 to 3 m/s.
    s.frame();
    EXPECT_LE(glm::length(a.velocity()), 3.0f + 1e-4f);
    a.isStopped = true;
    s.frame();
    // The position is taken after the frame that sees the stop; from there on not even a rounding
    // difference is allowed.
    const Vec3 held = a.transform().position();
    s.run(1.0f);
    EXPECT_EQ(a.transform().position(), held);
    EXPECT_TRUE(a.hasPath());
    // No new destination is given: the path kept through the stop is what the agent drives on.
    a.isStopped = false;
    s.run(1.0f);
    // The speed is still 3 m/s, so a second covers up to 3 m and the 1 m bound leaves room for
    // speeding up.
    EXPECT_GT(a.transform().position().x, held.x + 1.0f);
}

TEST(NavAgentMotion, TimeScaleZeroFreezesTheCrowd) {
    NavScene s;
    NavAgent& a = drivingAgent(s, 1.0f);
    const Vec3 before = a.transform().position();
    s.world.time().timeScale = 0.0f;
    // Sixty frames still run with their usual length; only the time scale keeps the agent in
    // place.
    s.run(1.0f);
    EXPECT_EQ(a.transform().position(), before);
    s.world.time().timeScale = 1.0f;
    s.run(0.5f);
    EXPECT_GT(a.transform().position().x, before.x + 1.0f);
}

TEST(NavAgentCrowd, LeavesWhenInactiveOrDisabledAndJoinsAgainAtItsTransform) {
    NavScene s;
    NavAgent& a = drivingAgent(s, 1.0f);
    ASSERT_EQ(s.nav().agentsOnMesh(), 1);

    a.gameObject().setActive(false);
    s.frame();
    EXPECT_EQ(s.nav().agentsOnMesh(), 0);
    // Moved while it is out of the crowd, so joining again has to start from the transform and not
    // from the place where it left.
    a.transform().setPosition({0.0f, 0.0f, -20.0f});
    a.gameObject().setActive(true);
    s.frame();
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_FALSE(a.hasPath()) << "it joins again without its old path";
    EXPECT_LT(flatDistance(a.transform().position(), {0.0f, 0.0f, -20.0f}), 0.01f);

    a.enabled = false;
    s.frame();
    EXPECT_EQ(s.nav().agentsOnMesh(), 0);
    EXPECT_FALSE(a.setDestination({10.0f, 0.0f, -20.0f}));
    a.enabled = true;
    // No frame runs between enabling and this call, so the agent must be able to take a
    // destination at once.
    EXPECT_TRUE(a.setDestination({10.0f, 0.0f, -20.0f}));
    s.run(2.0f);
    EXPECT_LT(flatDistance(a.transform().position(), {10.0f, 0.0f, -20.0f}), 0.5f);

    s.world.destroy(a.gameObject());
    s.frame();
    EXPECT_EQ(s.nav().agentsOnMesh(), 0);
}

TEST(NavAgentCrowd, AFullCrowdLeavesTheRestWaitingOffTheMesh) {
    NavScene s;
    s.bake();
    std::vector<NavAgent*> agents;
    // One agent more than the crowd holds, in rows of 30 spaced 3 m apart: i = 31 stands at x =
    // -42, z = -42.
    for (int i = 0; i < NavSystem::maxCrowd + 1; ++i)
        agents.push_back(&s.agent("a", {-45.0f + (i % 30) * 3.0f, 0.0f, -45.0f + (i / 30) * 3.0f}));
    s.frame();
    EXPECT_EQ(s.nav().agentsOnMesh(), NavSystem::maxCrowd);
    EXPECT_FALSE(agents.back()->isOnNavMesh());
    s.world.destroy(agents.front()->gameObject());
    // The slot is free only after a frame has dealt with the destroyed agent, so the warp comes
    // after it.
    s.frame();
    EXPECT_TRUE(agents.back()->warp({0.0f, 0.0f, 0.0f})) << "a destroyed agent frees its slot";
    EXPECT_TRUE(agents.back()->isOnNavMesh());
}

TEST(NavAgentCrowd, AgentsHeadOnInACorridorKeepApart) {
    NavScene s;
    s.box("wall a", {0.0f, 1.5f, 4.0f}, {80.0f, 3.0f, 1.0f});
    s.box("wall b", {0.0f, 1.5f, -4.0f}, {80.0f, 3.0f, 1.0f});   // 7 m between the walls
    s.bake();
    NavAgent& east = s.agent("east", {-30.0f, 0.0f, 0.0f}, 6.0f, 1.0f);
    NavAgent& west = s.agent("west", {30.0f, 0.0f, 0.0f}, 6.0f, 1.0f);
    east.setDestination({30.0f, 0.0f, 0.0f});
    west.setDestination({-30.0f, 0.0f, 0.0f});
    float closest = 1e9f;
    // 60 m at 6 m/s takes 10 s; the other 4 s are for swerving and slowing down.
    for (int i = 0; i < 60 * 14; ++i) {
        s.frame();
        closest = std::min(closest, flatDistance(east.transform().position(), west.transform().position()));
    }
    // Two radii of 1 m make 2 m between centres when they touch; a tenth of overlap is tolerated.
    EXPECT_GT(closest, 0.9f * 2.0f);
    EXPECT_LT(flatDistance(east.transform().position(), {30.0f, 0.0f, 0.0f}), 1.0f);
    EXPECT_LT(flatDistance(west.transform().position(), {-30.0f, 0.0f, 0.0f}), 1.0f);
}

TEST(NavAgentCrowd, AnEnabledObstacleIsSteeredRoundAndADisabledOneDrivenThrough) {
    // The two runs differ only in the obstacle's enabled flag, so the disabled one proves that the
    // plain route leads straight through the bike.
    for (const bool on : {true, false}) {
        NavScene s;
        s.bake();
        GameObject& bike = s.world.createObject("bike");
        bike.transform().setPosition({0.0f, 0.5f, 0.0f});
        NavObstacle& obstacle = bike.addComponent<NavObstacle>();
        obstacle.radius = 1.0f;
        obstacle.enabled = on;
        NavAgent& a = s.agent("car", {-30.0f, 0.0f, 0.0f}, 8.0f, 1.0f);
        a.setDestination({30.0f, 0.0f, 0.0f});
        float closest = 1e9f;
        for (int i = 0; i < 60 * 10; ++i) {
            s.frame();
            closest = std::min(closest, flatDistance(a.transform().position(), bike.transform().position()));
        }
        if (on) EXPECT_GT(closest, 0.9f * 2.0f);
        else EXPECT_LT(closest, 0.3f);
        EXPECT_LT(flatDistance(a.transform().position(), {30.0f, 0.0f, 0.0f}), 1.0f);
    }
}

TEST(NavAgentCopies, ACopyMadeFarOffWaitsUntilWarpedThenDrives) {
    NavScene s;
    s.bake();
    NavAgent& original = s.agent("car", {0.0f, 0.0f, 0.0f}, 7.0f);
    original.stoppingDistance = 1.0f;
    GameObject& copy = s.world.instantiate(original.gameObject(), Vec3(900.0f, 0.0f, 900.0f), identityRotation());
    NavAgent& agent = copy.component<NavAgent>();
    EXPECT_EQ(agent.speed, 7.0f);
    s.frame();
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(copy.transform().position(), Vec3(900.0f, 0.0f, 900.0f));
    ASSERT_TRUE(agent.warp({-20.0f, 0.0f, 20.0f}));
    ASSERT_TRUE(agent.setDestination({20.0f, 0.0f, 20.0f}));
    // 40 m at the copied 7 m/s takes about 5.7 s. The 1.1 m bound below is the copied stopping
    // distance of 1 m plus a little slack.
    s.run(8.0f);
    EXPECT_LT(flatDistance(copy.transform().position(), {20.0f, 0.0f, 20.0f}), 1.1f);
}

// Three agents crossing round a block and a moving obstacle: every position, every frame.
std::vector<Vec3> crossingRun() {
    NavScene s;
    s.block();
    s.bake();
    GameObject& mover = s.world.createObject("mover");
    mover.addComponent<NavObstacle>().radius = 1.0f;
    NavAgent& a = s.agent("a", {-40.0f, 0.0f, -5.0f});
    NavAgent& b = s.agent("b", {40.0f, 0.0f, 5.0f}, 8.0f, 1.0f);
    NavAgent& c = s.agent("c", {0.0f, 0.0f, -40.0f}, 6.0f);
    a.setDestination({40.0f, 0.0f, 5.0f});
    b.setDestination({-40.0f, 0.0f, -5.0f});
    c.setDestination({0.0f, 0.0f, 40.0f});
    std::vector<Vec3> out;
    for (int i = 0; i < 60 * 12; ++i) {
        // The place is worked out from the frame number, with no sum carried along: x goes from
        // -20 to 15.95 at 3 m/s, the same in both runs.
        mover.transform().setPosition({-20.0f + i * 0.05f, 0.0f, 15.0f});
        s.frame();
        // The fixed order makes a failing index readable: 7 is frame 2 (7 / 3), agent b (7 % 3 =
        // 1).
        for (NavAgent* n : {&a, &b, &c}) out.push_back(n->transform().position());
    }
    return out;
}

TEST(NavAgentCopies, TheSameRunTwiceGivesTheSamePositions) {
    const std::vector<Vec3> first = crossingRun();
    const std::vector<Vec3> second = crossingRun();
    ASSERT_EQ(first.size(), second.size());
    // Compared exactly, and stopped at the first difference, since positions after it would differ
    // as a consequence.
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "at " << i;
}

}  // namespace
}  // namespace eng
