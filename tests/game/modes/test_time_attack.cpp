// The lap clock of the wood tracks: gates, lap payment, best lap per map, the ghost's saved path
// and the clock stopping when the sampled body goes.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ui_text.h"
#include "game/common/engine_bits.h"
#include "game/modes/ghostpath.h"
#include "game/modes/timeattack.h"
#include "tests/game/support/game_env.h"

using namespace kaasu;

namespace {

// Drives the lap clock without a bike: the tests step the physics and call the gates' hitnow()
// themselves, while a bare "Body" object is what gets sampled. Call track() before lap(), since it
// fills in the two gate pointers that lap() uses.
class TimeAttack : public kaasu::testing::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        world.createObject("timetogold").addComponent<eng::UiText>();
        world.createObject("Body");
    }
    // The track set with its clock, on map `map`, past its 1 s start-up.
    timeattack& track(int map) {
        prefs().setInt("maa", map);
        eng::GameObject& wood = world.createObject("mapwood");
        auto& lap = wood.addComponent<timeattack>();
        // Both gates are in the world before the first frame runs, so they exist by the time the
        // clock starts.
        start = &gate(1);
        middle = &gate(0);
        frames(1);
        return lap;
    }
    checkpoints& gate(int isgoal) {
        auto& g = world.createObject(isgoal ? "timeattackstart" : "timeattackgate1").addComponent<checkpoints>();
        g.isgoal = isgoal;
        return g;
    }
    eng::Preferences& prefs() { return eng::Preferences::instance(); }
    // A lap of `n` physics steps through the intermediate gate.
    void lap(int n) {
        steps(n / 2);
        middle->hitnow();
        steps(n - n / 2);
        start->hitnow();
    }
    // Owned by the world and null until track() runs. After world.clear() they dangle until
    // track() is called again.
    checkpoints* start = nullptr;
    checkpoints* middle = nullptr;
};

TEST(TimeAttackTexts, ClockAndRecordKeys) {
    const std::pair<float, const char*> clocks[] = {{0.0f, " S."}, {0.5f, ".5 S."}, {12.34f, "12.3 S."}};
    for (const auto& [t, text] : clocks) EXPECT_EQ(timeattack::clockText(t), text) << t;
    const std::pair<int, const char*> keys[] = {{2, "timeattack"}, {4, "timeattack2"}, {5, "timeattack3"}, {6, "timeattack"}};
    for (const auto& [map, key] : keys) EXPECT_STREQ(timeattack::recordKey(map), key) << map;
}

TEST_F(TimeAttack, NoStoredRecordReads399AndTwoStartPassesPayNothing) {
    timeattack& t = track(2);
    EXPECT_FLOAT_EQ(t.record, 399.0f);
    // Neither pass goes through the middle gate, so the second one only restarts the clock at 0
    // and leaves it running.
    start->hitnow();
    steps(100);
    start->hitnow();
    EXPECT_EQ(prefs().getInt("coins"), 0);
    EXPECT_EQ(prefs().getInt("laprecord"), 0);
    EXPECT_FALSE(prefs().hasKey("timeattack"));
    EXPECT_FLOAT_EQ(t.time, 0.0f);
    EXPECT_EQ(t.running, 1);
}

TEST_F(TimeAttack, ARecordLapOnMap4IsStoredRoundedAndASlowerLapIsNone) {
    timeattack& t = track(4);
    start->hitnow();
    lap(2275);
    // The preference holds whole seconds, 45.5 rounded to 46, while the record in memory keeps the
    // fraction.
    EXPECT_EQ(prefs().getInt("timeattack2"), 46);
    EXPECT_NEAR(t.record, 45.5f, 0.01f);
    EXPECT_EQ(prefs().getInt("laprecord"), 1);
    EXPECT_EQ(prefs().getInt("coins"), 20000);
    EXPECT_TRUE(prefs().hasKey("4positionx0"));
    const float best = t.record;
    lap(2285);   // 45.7 s
    // 45.7 s would also be stored as 46, so only the unrounded record shows that the slower lap
    // did not replace the best one. The lap is still counted and paid.
    EXPECT_FLOAT_EQ(t.record, best);
    EXPECT_EQ(prefs().getInt("timeattack2"), 46);
    EXPECT_EQ(prefs().getInt("laprecord"), 2);
    EXPECT_EQ(prefs().getInt("coins"), 40000);
}

TEST_F(TimeAttack, Maps2And6ShareTheBestLapButNotTheGhost) {
    track(2);
    start->hitnow();
    lap(300);
    EXPECT_EQ(prefs().getInt("timeattack"), 6);
    EXPECT_TRUE(prefs().hasKey("2positionx0"));
    // Clearing the world leaves the preferences in place, so the new clock on map 6 has to read
    // what map 2 saved.
    world.clear();
    world.createObject("timetogold").addComponent<eng::UiText>();
    world.createObject("Body");
    timeattack& six = track(6);
    // 300 steps are 6 s. The record key is shared by both maps, but the path keys begin with the
    // map number, so map 6 finds no ghost.
    EXPECT_FLOAT_EQ(six.record, 6.0f);
    EXPECT_TRUE(six.ennatyspaikat.empty());
}

TEST_F(TimeAttack, LosingTheBodyStopsTheClockAndTheNextPassPaysNothing) {
    timeattack& t = track(2);
    start->hitnow();
    steps(50);
    // With the gate already passed, the missing payment below can only come from the lost body.
    middle->hitnow();
    world.destroy(world.find("Body"));
    steps(50);
    EXPECT_EQ(t.running, 0);
    const float stopped = t.time;
    steps(50);
    EXPECT_FLOAT_EQ(t.time, stopped);
    start->hitnow();
    EXPECT_EQ(prefs().getInt("coins"), 0);
    EXPECT_EQ(prefs().getInt("laprecord"), 0);
}

TEST_F(TimeAttack, ASecondRecordReplacesTheGhostPath) {
    timeattack& t = track(2);
    start->hitnow();
    lap(500);
    const size_t first = t.ennatyspaikat.size();
    lap(300);
    EXPECT_LT(t.ennatyspaikat.size(), first);
    // The saved path must shrink along with the one in memory, or samples of the 10 s lap would
    // trail the 6 s one.
    EXPECT_EQ(loadGhostPath("2").positions.size(), t.ennatyspaikat.size());
}

// The ghost is a fresh copy of the template at every start pass; on the lap after a record it
// starts at the first sample of the newest best lap, not of an older one.
TEST_F(TimeAttack, TheGhostReplaysTheNewestBestLap) {
    timeattack& t = track(2);
    eng::GameObject& templ = world.createObject("ghostbike");
    t.ghostt = &templ;
    eng::Transform& body = world.find("Body").transform();
    const eng::Vec3 firstLap{10.0f, 0.0f, 5.0f}, secondLap{-40.0f, 2.0f, 80.0f};
    body.setPosition(firstLap);
    start->hitnow();
    lap(500);
    // The second lap is already open but no step has run since, so its first sample is taken here,
    // while the ghost still starts from the first lap's path.
    body.setPosition(secondLap);
    frames(1);
    eng::GameObject* ghost = world.tryFind("ghost");
    ASSERT_NE(ghost, nullptr);
    EXPECT_NE(ghost, &templ);
    EXPECT_EQ(ghost->transform().position(), firstLap);
    lap(300);   // faster: the path of this lap becomes the ghost's
    // Removal takes effect at the end of a frame, so the previous ghost needs this one to
    // disappear.
    frames(1);
    std::vector<eng::GameObject*> ghosts;
    for (const auto& o : world.objects())
        if (o->name() == "ghost") ghosts.push_back(o.get());
    ASSERT_EQ(ghosts.size(), 1u) << "the last lap's ghost is gone";
    EXPECT_EQ(ghosts[0]->transform().position(), secondLap);
    EXPECT_EQ(t.ghostt.get(), ghosts[0]);
}

TEST_F(TimeAttack, GhostPathRoundTripsAndAShorterSaveLeavesNoOldTail) {
    std::vector<eng::Vec3> at;
    std::vector<eng::Quat> turn;
    for (int i = 0; i < 30; ++i) {
        at.emplace_back(i * 1.5f, 0.25f, -i * 2.0f);
        turn.push_back(glm::normalize(eng::Quat(1.0f, 0.0f, i * 0.01f, 0.0f)));
    }
    saveGhostPath("4", at, turn);
    GhostPath back = loadGhostPath("4");
    ASSERT_EQ(back.positions.size(), 30u);
    EXPECT_EQ(back.positions[29], at[29]);
    EXPECT_FLOAT_EQ(back.rotations[29].y, turn[29].y);
    at.resize(10);
    turn.resize(10);
    saveGhostPath("4", at, turn);
    // Index 10 is the first one past the shorter path and 29 the last of the old one, so both ends
    // of the old tail are checked.
    EXPECT_FALSE(prefs().hasKey("4positionx10"));
    EXPECT_FALSE(prefs().hasKey("4rotationw29"));
    EXPECT_EQ(loadGhostPath("4").positions.size(), 10u);
    // Only x and z of sample 3 stay stored, both 0, and the load must give the identity rotation
    // instead of a zero quaternion.
    prefs().deleteKey("4rotationw3");
    prefs().deleteKey("4rotationy3");
    EXPECT_EQ(loadGhostPath("4").rotations[3], eng::identityRotation());
}

}  // namespace
