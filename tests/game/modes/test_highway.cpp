// The highway of map 11: the segment marker's leapfrog and its traffic waves, the wave cars'
// speed caps, contact pauses and removal, and the ghost's best time and saved run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/angles.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "game/modes/endlesscar2.h"
#include "game/modes/endlessghostlaskuri.h"
#include "game/modes/ghostpath.h"
#include "game/modes/tarkastuspiste.h"
#include "tests/game/support/game_env.h"

using namespace kaasu;
using eng::Vec3;

namespace {

// Drives the highway's segment marker, wave cars and ghost through one fixture each, stepping the
// world's time and then reading positions, flags and stored preferences. The marker tests script
// the random draws to pick a wave, the car tests build single cars by hand, and the ghost tests
// ride a body and end the run with startrace2(). Preferences carry the bike number and best time
// into the components, so a test sets them before the component's first frame. They also outlive
// world.clear(), which lets a second ride replay the first.
eng::Preferences& prefs() { return eng::Preferences::instance(); }

// Holds the marker's surroundings: the car templates, the player's bike and the scripted draws.
// The templates live in a world of their own, so cars() does not find them, they do not count as
// traffic, and clearing the main world leaves them alone.
class HighwayMarker : public kaasu::testing::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        world.createObject("Canvas");
        for (int i = 0; i < 4; ++i) {
            eng::GameObject& t = templates.createObject(i == 3 ? "bike" : "car" + std::to_string(i + 1));
            t.addComponent<eng::RigidBody>();
            t.addComponent<endlesscar2>().isbike = i == 3;
            // A repeated SetUp() adds four more templates and points these entries at the new
            // ones, so marker() uses the latest set.
            templ[i] = &t;
        }
    }
    void TearDown() override {
        // The random source holds a pointer to the fixture's rolls, so it is unhooked before the
        // fixture and its script go away.
        world.random().useScript(nullptr);
        GameWorldTest::TearDown();
    }
    eng::GameObject& bike(Vec3 at) {
        eng::GameObject& b = world.createObject("mopo");
        b.transform().setPosition(at);
        return b;
    }
    // A segment at (7, -2, 0) whose marker child sits at world z `markerZ`, past its set-up.
    tarkastuspiste& marker(float markerZ) {
        eng::GameObject& segment = world.createObject("osa");
        segment.transform().setPosition(Vec3(7.0f, -2.0f, 0.0f));
        eng::GameObject& m = world.createObject("tarkastuspiste", &segment.transform());
        // This is a world position set after parenting, so the marker keeps an offset of (313, 2,
        // markerZ) from its segment and travels with it when the segment leaps.
        m.transform().setPosition(Vec3(320.0f, 0.0f, markerZ));
        auto& t = m.addComponent<tarkastuspiste>();
        t.endlessauto = templ[0];
        t.endlessauto2 = templ[1];
        t.endlessauto3 = templ[2];
        t.endlessauto4 = templ[3];
        return t;
    }
    void script(std::vector<float> draws) {
        // Starting from an empty script also resets the used count and the list of asked ranges,
        // which the tests read afterwards.
        rolls = {};
        rolls.draws = std::move(draws);
        world.random().useScript(&rolls);
    }
    std::vector<eng::GameObject*> cars() {
        std::vector<eng::GameObject*> out;
        world.findAllWithName("endlesscar", out);
        return out;
    }

    eng::World templates;
    eng::GameObject* templ[4] = {};
    eng::Random::Script rolls;
};

TEST_F(HighwayMarker, TheSegmentLeapsOnceTheBikeIsFiftyPastTheMarker) {
    struct Case {
        float markerZ;
        float segmentZ;   // after a frame, with the bike at z 1000
    };
    // With the bike at 1000, a marker at 949.9 is 50.1 m behind and the segment leaps to 1199,
    // which is 199 m ahead of the bike. At 950.0 the gap is exactly 50 and nothing moves, so the
    // limit itself does not count. The leap changes z only; x and y keep 7 and -2.
    const Case cases[] = {{949.9f, 1199.0f}, {950.0f, 0.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE("marker at " + std::to_string(k.markerZ));
        world.clear();
        SetUp();
        bike(Vec3(320.0f, 0.1f, 1000.0f));
        world.createObject("endlesscar");   // no wave in the way
        tarkastuspiste& t = marker(k.markerZ);
        seconds(0.3f);
        EXPECT_EQ(t.ready, 0) << "watching only after 0.4 s";
        EXPECT_FLOAT_EQ(t.transform().parent()->position().z, 0.0f);
        seconds(0.2f);
        ASSERT_EQ(t.ready, 1);
        const Vec3 segment = t.transform().parent()->position();
        EXPECT_FLOAT_EQ(segment.x, 7.0f);
        EXPECT_FLOAT_EQ(segment.y, -2.0f);
        EXPECT_FLOAT_EQ(segment.z, k.segmentZ);
    }
}

TEST_F(HighwayMarker, AWaveComesOnlyWhenNoWaveCarIsLeft) {
    bike(Vec3(320.0f, 0.1f, 100.0f));
    eng::GameObject& left = world.createObject("endlesscar");
    script({4});
    marker(2000.0f);
    seconds(1.0f);
    EXPECT_EQ(cars().size(), 1u) << "one car left anywhere holds the next wave";
    // The marker must look for leftover cars before it draws: a draw made while the wave is held
    // back would use up the scripted 4.
    EXPECT_EQ(rolls.used, 0u);
    world.destroy(left);
    frames(2);
    ASSERT_EQ(cars().size(), 1u);
    ASSERT_EQ(rolls.asked.size(), 1u);
    // The single draw is asked for between 0 and 5, and the scripted 4 selects the last wave.
    EXPECT_EQ(rolls.asked[0], std::pair(0.0f, 5.0f));
    const eng::Transform& t = cars()[0]->transform();
    EXPECT_TRUE(t.gameObject().component<endlesscar2>().isbike) << "wave 4 is the traffic bike";
    EXPECT_FLOAT_EQ(t.position().x, 313.0f);
    // The player is at z 100, so the traffic bike starts 50 m behind and comes up from the rear.
    EXPECT_FLOAT_EQ(t.position().z, 50.0f);
    EXPECT_NEAR(t.position().y, 2.5f, 0.05f) << "2.4 m over the bike, just starting to drop";
}

TEST_F(HighwayMarker, WaveZeroPlacesItsFourCarsAroundTheBike) {
    bike(Vec3(320.0f, 0.1f, 100.0f));
    script({0});
    marker(2000.0f);
    seconds(0.5f);
    std::vector<eng::GameObject*> wave = cars();
    ASSERT_EQ(wave.size(), 4u);
    struct Car {
        eng::GameObject* templ;
        Vec3 at;
        float heading;
    };
    // The bike is at z 100, so these cars stand 300, 320, 300 and 350 m ahead of it. The one at x
    // 310 is turned by 180 degrees and drives towards the player. The list is in the order of
    // creation, because the loop pairs it with cars() by index.
    const Car expected[] = {{templ[0], {316, 2.5f, 400}, 0},
                            {templ[1], {323, 2.5f, 420}, 0},
                            {templ[2], {310, 2.5f, 400}, 180},
                            {templ[1], {323, 2.5f, 450}, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("car " + std::to_string(i));
        const eng::Transform& t = wave[i]->transform();
        // A copy keeps its template's wheels-or-not: the traffic bike is only in wave 4.
        EXPECT_FALSE(t.gameObject().component<endlesscar2>().isbike);
        EXPECT_NEAR(t.position().x, expected[i].at.x, 1e-3f);
        EXPECT_NEAR(t.position().z, expected[i].at.z, 1e-3f);
        // Only an upper bound is checked, since the cars may already have been falling for a few
        // frames: 0.1 + 2.4 = 2.5 is the height they start from.
        EXPECT_LT(t.position().y, expected[i].at.y + 1e-3f) << "dropped from 2.4 m over the bike";
        const Vec3 forward = t.forward();
        EXPECT_NEAR(forward.z, expected[i].heading == 0 ? 1.0f : -1.0f, 1e-4f);
    }
}

// ---- wave cars ----------------------------------------------------------------------------------

class WaveCars : public kaasu::testing::GameWorldTest {
protected:
    // A car (or traffic bike) without gravity at z `z`, with wheel children, pointing along +z.
    endlesscar2& car(int isbike, float z = 100.0f) {
        eng::GameObject& o = world.createObject("endlesscar");
        o.transform().setPosition(Vec3(316.0f, 0.0f, z));
        // A car gets a body at child 0 and wheels at 1 to 4, while a traffic bike gets five
        // children named as wheels.
        for (int i = 0; i < 5; ++i) world.createObject(i == 0 && !isbike ? "body" : "wheel", &o.transform());
        auto& body = o.addComponent<eng::RigidBody>();
        body.setUseGravity(false);
        body.setMass(1000.0f);
        // Without drag a car keeps its speed once the push stops, so the speed test can expect it
        // to stay at the cap.
        body.setDrag(0.0f);
        auto& c = o.addComponent<endlesscar2>();
        c.isbike = isbike;
        return c;
    }
    eng::GameObject& bike(float z) {
        eng::GameObject& b = world.createObject("mopo");
        b.transform().setPosition(Vec3(320.0f, 0.0f, z));
        return b;
    }
};

TEST_F(WaveCars, TheCapFollowsThePlayersBikeAndTrafficBikesRunAt250) {
    struct Case {
        int isbike;
        int mopo;
        float cap;
    };
    // The traffic bike's cap ignores the player's bike number. For cars the step lies between 9
    // and 10: up to 9 they stop at 60, from 10 on at 120.
    const Case cases[] = {{1, 3, 250.0f}, {1, 14, 250.0f}, {0, 0, 60.0f}, {0, 9, 60.0f}, {0, 10, 120.0f}, {0, 20, 120.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE("isbike " + std::to_string(k.isbike) + " on bike " + std::to_string(k.mopo));
        world.clear();
        // Set before the car is built, because the car reads the number in its first frame and
        // picks its cap from it.
        prefs().setInt("mopo", k.mopo);
        bike(0.0f);
        endlesscar2& c = car(k.isbike);
        frames(1);
        EXPECT_FLOAT_EQ(c.maxspeed, k.cap);
        EXPECT_EQ(c.mopo1, k.mopo);
    }
}

TEST_F(WaveCars, ItPushesAlongItsForwardAxisUpToTheCapAndSpinsItsWheels) {
    prefs().setInt("mopo", 3);
    bike(0.0f);
    endlesscar2& c = car(0);
    // Six frames are a tenth of a second, too short for the car to become ready; the 0.3 s that
    // follow take it past that point.
    frames(6);
    EXPECT_EQ(c.ready, 0);
    EXPECT_EQ(c.transform().child(1).localRotation(), eng::identityRotation()) << "still until ready";
    seconds(0.3f);
    ASSERT_EQ(c.ready, 1);
    seconds(3.0f);
    const eng::RigidBody& body = c.gameObject().component<eng::RigidBody>();
    // 19 m/s² on a tonne: past the cap of 60 (22.2 m/s) within the second and a half, then no more push.
    EXPECT_NEAR(c.speed, 60.0f, 2.0f);
    EXPECT_NEAR(body.velocity().x, 0.0f, 1e-3f);
    EXPECT_GT(body.velocity().z, 0.0f);
    for (const int i : {1, 2, 3, 4}) EXPECT_NE(c.transform().child(i).localRotation(), eng::identityRotation()) << i;
    EXPECT_EQ(c.transform().child(0).localRotation(), eng::identityRotation()) << "the body does not spin";

    // Placed 400 m up the road so that the first car, by now moving, cannot run into it.
    endlesscar2& b = car(1, 500.0f);
    seconds(0.5f);
    EXPECT_NE(b.transform().child(0).localRotation(), eng::identityRotation());
    EXPECT_NE(b.transform().child(1).localRotation(), eng::identityRotation());
    // Child 2 carries the same name as the two that turn, so this shows that a traffic bike picks
    // its wheels by position among the children and not by name.
    EXPECT_EQ(b.transform().child(2).localRotation(), eng::identityRotation()) << "a bike has two wheels";
}

TEST_F(WaveCars, ATouchAheadOrFromTheBikePausesForAFifthOfASecond) {
    struct Case {
        const char* name;
        const char* tag;
        float dz;   // the other object's z from the car's
        bool pauses;
    };
    // The car faces +z, so a positive dz is ahead of it. Another wave car pauses it only from
    // ahead, the player's bike pauses it even from 5 m behind, and an object tagged Street does
    // not pause it although it is ahead.
    const Case cases[] = {{"mopo", "Untagged", -5.0f, true},
                          {"endlesscar", "Untagged", 4.0f, true},
                          {"endlesscar", "Untagged", -4.0f, false},   // hit from behind: drives on
                          {"road", "Street", 3.0f, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.name) + " at " + std::to_string(k.dz));
        world.clear();
        eng::GameObject& b = bike(0.0f);
        endlesscar2& c = car(0);
        seconds(0.3f);
        ASSERT_EQ(c.ready, 1);
        // The bike from the scene is reused for the first row, so there are never two objects
        // named mopo in the world.
        eng::GameObject& other = std::string(k.name) == "mopo" ? b : world.createObject(k.name);
        other.setTag(k.tag);
        // Measured from where the car is now, since it may have begun to move after becoming
        // ready.
        other.transform().setPosition(Vec3(316.0f, 0.0f, c.transform().position().z + k.dz));
        eng::Collision hit;
        hit.gameObject = &other;
        // The contact is handed over directly, with only the other object filled in, so the result
        // does not depend on the physics producing a collision.
        c.onCollisionEnter(hit);
        EXPECT_EQ(c.ready, k.pauses ? 0 : 1);
        seconds(0.25f);
        EXPECT_EQ(c.ready, 1) << "driving again 0.2 s later";
    }
}

TEST_F(WaveCars, ItGoesOnceTheBikeIsPastItOrFarBehind) {
    struct Case {
        int isbike;
        float bikeZ;   // the car stands at z 1000
        bool gone;
    };
    // The car is at 1000. A bike ahead of it removes a car beyond 50 m (1049 stays, 1051 goes) but
    // a traffic bike only beyond 300 m (1299 stays, 1301 goes). For a bike left behind the limit
    // is 2000 m for both kinds: -999 is 1999 m away and stays, -1001 is 2001 m away and goes.
    const Case cases[] = {{0, 1049.0f, false}, {0, 1051.0f, true},  {1, 1299.0f, false}, {1, 1301.0f, true},
                          {0, -999.0f, false}, {0, -1001.0f, true}, {1, -1001.0f, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE("isbike " + std::to_string(k.isbike) + ", bike at " + std::to_string(k.bikeZ));
        world.clear();
        bike(k.bikeZ);
        endlesscar2& c = car(k.isbike, 1000.0f);
        c.gameObject().component<eng::RigidBody>().setKinematic(true);   // it stands: only the distance counts
        // The reference reads as null once its object is destroyed, whereas the plain component
        // reference c must not be used after that.
        const eng::Ref<eng::GameObject> ref = &c.gameObject();
        seconds(1.3f);
        EXPECT_EQ(!ref.get(), k.gone);
    }
}

// ---- the ghost ------------------------------------------------------------------------------------

class HighwayGhost : public kaasu::testing::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        scene();
    }
    // The sampled body and the ghost with its visual at child 0.
    void scene() {
        body = &world.createObject("Body");
        eng::GameObject& g = world.createObject("ghostii");
        world.createObject("visual", &g.transform());
    }
    endlessghostlaskuri& ghost() { return world.createObject("endlessghost").addComponent<endlessghostlaskuri>(); }
    eng::GameObject* body = nullptr;
};

TEST_F(HighwayGhost, AFreshInstallStores98AndItsFirstRunCanSaveAGhost) {
    endlessghostlaskuri& g = ghost();
    frames(1);
    EXPECT_FLOAT_EQ(prefs().getFloat("ennatystime"), 98.0f);
    EXPECT_FLOAT_EQ(g.ennatystime, 98.0f);
    EXPECT_EQ(g.running, 0);
    seconds(1.1f);
    ASSERT_EQ(g.running, 1);
    // At fifty fixed steps a second this is ten seconds of riding, far below the 98 to beat.
    steps(500);
    // Copied before the run is ended, so the stored best is compared with the time as it stood at
    // the finish.
    const float run = g.time;
    g.startrace2();
    EXPECT_EQ(g.running, 0);
    EXPECT_FLOAT_EQ(prefs().getFloat("ennatystime"), run);
    EXPECT_FLOAT_EQ(g.ennatystime, 98.0f) << "the comparison stays what was read";
    // The x of the first sample is enough to show that a path was written and not just the time.
    EXPECT_TRUE(prefs().hasKey("6969positionx0"));
}

TEST_F(HighwayGhost, ABestRunIsSavedAsRiddenAndReplayedAlongTheRoad) {
    prefs().setFloat("ennatystime", 60.0f);
    endlessghostlaskuri& g = ghost();
    // The ghost spends about its first second waiting, so the run clock starts near zero when the
    // ride begins and reads about 39 at the end, not 40.
    seconds(1.0f);
    // Ride along +z at 25 m/s, a little to the side and turning, for 39 s more.
    const eng::Quat turn = eng::eulerToQuat(Vec3(0.0f, 5.0f, 10.0f));
    for (int i = 0; i < 39 * 60; ++i) {
        // The position comes from the world's clock and not from the frame count, so x and z at a
        // sample can be worked out from its time.
        const float t = static_cast<float>(world.time().time);
        body->transform().setPosition(Vec3(320.0f + 0.1f * t, 0.9f, 25.0f * t));
        body->transform().setRotation(turn);
        frames(1);
    }
    const float run = g.time;
    EXPECT_NEAR(run, 39.0f, 0.1f);
    g.startrace2();
    EXPECT_FLOAT_EQ(prefs().getFloat("ennatystime"), run);
    const GhostPath saved = loadGhostPath("6969");
    // Positions and rotations are compared exactly, sample by sample, so saving and loading may
    // not round them.
    ASSERT_EQ(saved.positions.size(), g.paikat.size());
    for (std::size_t i = 0; i < saved.positions.size(); ++i) {
        ASSERT_EQ(saved.positions[i], g.paikat[i]) << i;
        ASSERT_EQ(saved.rotations[i], g.asennot[i]) << i;
    }
    // 39 s at 25 m/s is 975 m; the margin leaves room for the gaps before the first sample and
    // after the last.
    EXPECT_GT(saved.positions.back().z, saved.positions.front().z + 900.0f);

    // The next ride replays it: the ghost moves up the road, its visual turned toward the samples.
    world.clear();
    scene();
    endlessghostlaskuri& next = ghost();
    seconds(1.1f);
    // The new ghost must have loaded the saved path by the time its run starts, as the replay
    // follows these points.
    ASSERT_EQ(next.ennatyspaikat.size(), saved.positions.size());
    seconds(10.0f);
    const eng::Transform& ghostii = world.find("ghostii").transform();
    const Vec3 at = ghostii.position();
    // Ten seconds at 25 m/s put the ghost some 250 m up the road, and x has then drifted from 320
    // by about a tenth of 11 s, to 321.
    EXPECT_GT(at.z, 200.0f);
    EXPECT_NEAR(at.x, 321.0f, 1.0f);
    EXPECT_NEAR(at.y, 0.9f, 1e-3f);
    // The absolute value is taken because a quaternion and its negative are the same turn. A
    // visual that never turned would give about 0.995 and fail, as 0.999 allows only some 5
    // degrees of error.
    EXPECT_GT(std::abs(glm::dot(ghostii.child(0).rotation(), turn)), 0.999f);
}

TEST_F(HighwayGhost, ASlowerRunSavesNothingAndStopsSamplingAtTheBest) {
    prefs().setFloat("ennatystime", 5.0f);
    // A path of one sample is saved beforehand, so an overwrite by the slower run would show in
    // the size at the end.
    saveGhostPath("6969", {Vec3(1.0f)}, {eng::identityRotation()});
    endlessghostlaskuri& g = ghost();
    seconds(8.0f);
    // The run lasts about 7 s against a best of 5. A sample every tenth of a second would make 50
    // up to the best, and one more is allowed at the edge.
    EXPECT_LE(g.paikat.size(), 51u) << "no samples past the best time";
    g.startrace2();
    EXPECT_FLOAT_EQ(prefs().getFloat("ennatystime"), 5.0f);
    EXPECT_EQ(loadGhostPath("6969").positions.size(), 1u);
}

TEST_F(HighwayGhost, LosingTheBodyPausesTheRunForASecond) {
    endlessghostlaskuri& g = ghost();
    seconds(1.5f);
    ASSERT_EQ(g.running, 1);
    world.destroy(*body);
    seconds(0.2f);
    EXPECT_EQ(g.running, 0);
    const float stopped = g.time;
    // The new object has the same name as the lost one, and the run has to pick it up without
    // being told.
    body = &world.createObject("Body");
    // Only 0.7 s have passed since the loss, so the clock must still stand although a body is
    // back; the next 0.7 s carry it past the full second.
    seconds(0.5f);
    EXPECT_FLOAT_EQ(g.time, stopped);
    seconds(0.7f);
    EXPECT_EQ(g.running, 1) << "the run goes on a second later";
    // The clock goes on from where it stopped instead of starting again from zero.
    EXPECT_GT(g.time, stopped);
}

}  // namespace
