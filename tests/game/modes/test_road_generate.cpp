// The endless road's generator on hand-made tiles: the set-up's timing, the 80 m rule, the climb
// and curve rolls, the height band, the level correction, traffic, the decorations and a tile
// without an end marker. Draws are scripted where a rule's outcome depends on them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/angles.h"
#include "engine/core/log.h"
#include "game/modes/roadGenerate.h"
#include "game/modes/vehicleScript.h"
#include "tests/game/support/game_env.h"

using namespace kaasu;
using eng::GameObject;
using eng::Vec3;

namespace {

using Draws = std::vector<float>;
using Bounds = std::pair<float, float>;

// Drives the generator frame by frame over bare tiles and checks what it lays, where, and which
// random ranges it asked for. SetUp fills the tile slots, setUpRoad runs until the first straight
// lies, and buildFrame then scripts the draws of one frame. The tests lean on the draw order: two
// climb draws, then the up-or-down coin for a climb or the curve roll otherwise, then the draws
// for traffic and for those decorations whose lists a test has filled. Positions in a draw list
// therefore shift with the lists in use.
class RoadGenerate : public kaasu::testing::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        // Templates live in a world of their own, so count() doesn't see them and they outlast the
        // world.clear() that some tests call.
        templates.setTemplateWorld(true);
        bike = &world.createObject("mopo");
        bike->transform().setPosition(Vec3(0.0f, 0.0f, -5.0f));
        gen = &world.createObject("roadGenerate").addComponent<roadGenerate>();
        const char* names[] = {"road_straight", "road_R_light", "road_L_light", "road_R_easy", "road_L_easy",
                               "road_R_medium", "road_L_medium", "road_R_hard", "road_L_hard", "road_R_extreme",
                               "road_L_extreme"};
        eng::Ref<GameObject>* slots[] = {&gen->roadPref_Straight, &gen->roadPrefR_Light,  &gen->roadPrefL_Light,
                                         &gen->roadPrefR_Easy,    &gen->roadPrefL_Easy,   &gen->roadPrefR_Medium,
                                         &gen->roadPrefL_Medium,  &gen->roadPrefR_Hard,   &gen->roadPrefL_Hard,
                                         &gen->roadPrefR_Extreme, &gen->roadPrefL_Extreme};
        // Index k in both arrays is also the curve roll that picks the tile: 0 is the straight,
        // odd numbers turn right, even ones left, and the curves get harder as k rises. Reordering
        // one array alone would put tiles in the wrong slots.
        for (int k = 0; k < 11; ++k) *slots[k] = &tile(names[k]);
        gen->roadPref_Up = &tile("road_up", Vec3(0.0f, 4.0f, 30.0f));
        gen->roadPref_Down = &tile("road_down", Vec3(0.0f, -4.0f, 30.0f));
        gen->roadPref_LeanR = &tile("road_leanR");
        gen->roadPref_LeanL = &tile("road_leanL");
        gen->maxRoadHeight = 20;
    }
    void TearDown() override {
        // The random source must not keep a pointer to the fixture's own script once the fixture
        // goes away.
        world.random().useScript(nullptr);
        GameWorldTest::TearDown();
    }

    // A tile 30 m long unless told otherwise, its end marker at `end` turned by `endEuler`.
    GameObject& tile(const std::string& name, Vec3 end = Vec3(0.0f, 0.0f, 30.0f), Vec3 endEuler = Vec3(0.0f),
                     bool withEnd = true) {
        GameObject& t = templates.createObject(name);
        if (withEnd) {
            GameObject& e = templates.createObject("roadEndCoords", &t.transform());
            e.transform().setLocalPosition(end);
            e.transform().setLocalEulerAngles(endEuler);
        }
        // Lanes lie 2 m either side of the middle, halfway along. The end marker is made before
        // them, so a complete tile starts with three children and its first decoration is child 3;
        // the decoration tests count on this.
        templates.createObject("laneR1", &t.transform()).transform().setLocalPosition(Vec3(2.0f, 0.5f, 15.0f));
        templates.createObject("laneL1", &t.transform()).transform().setLocalPosition(Vec3(-2.0f, 0.5f, 15.0f));
        return t;
    }
    GameObject& decoration(const std::string& name) { return templates.createObject(name); }

    // Runs the set-up: after it the first straight lies at (0, -0.5, 0) and generation is on.
    // Stops in the frame the set-up finishes, before any tile step has run.
    void setUpRoad() {
        // The wait takes about 60 frames; the cap of 70 leaves a little room and ends the loop if
        // ready never becomes 1.
        for (int f = 0; f < 70 && gen->ready != 1; ++f) frames(1);
        ASSERT_EQ(gen->ready, 1);
    }
    // One frame with the bike at the last tile's origin, so the 80 m rule lets a tile come, and
    // `draws` as the frame's random numbers. Returns the tile placed last.
    GameObject& buildFrame(Draws draws) {
        if (GameObject* last = gen->lastTile.get()) bike->transform().setPosition(last->transform().position());
        // Starting from an empty script also clears the bounds recorded last time, so asked[0] is
        // this frame's first draw.
        script = {};
        script.draws = std::move(draws);
        world.random().useScript(&script);
        frames(1);
        // The script covers this one frame only; frames a test runs by itself draw without it.
        world.random().useScript(nullptr);
        return *gen->lastTile;
    }
    // The scripted frame built a tile of this name.
    void expectTile(Draws draws, const std::string& name) {
        const GameObject* before = gen->lastTile.get();
        GameObject& t = buildFrame(std::move(draws));
        // The name alone would not do: if nothing was built, the old last tile could have the same
        // name and pass.
        EXPECT_NE(&t, before) << "no tile built";
        EXPECT_EQ(t.name(), name + "(Clone)");
    }
    int count(const std::string& name) const {
        int n = 0;
        // An object marked for destruction can still be in the list, so it is left out, or a tile
        // just dropped would count as laid.
        for (const auto& o : world.objects())
            if (o->name() == name && !o->destroyPending()) ++n;
        return n;
    }

    eng::World templates;
    GameObject* bike = nullptr;
    roadGenerate* gen = nullptr;
    // A member because the random source holds a pointer to it during the frame. It hands out
    // draws in order and records in asked the bounds of each request.
    eng::Random::Script script;
};

// ---- set-up and timing ------------------------------------------------------------------------------

TEST_F(RoadGenerate, FirstTileComesAfterOneSecondAtTheStartPointThenOneTileAFrame) {
    // 59 frames fall just short of the one-second wait.
    frames(59);
    EXPECT_EQ(count("road_straight(Clone)"), 0);
    EXPECT_EQ(gen->ready, 0);
    setUpRoad();
    EXPECT_LE(world.time().time, 1.02);
    ASSERT_EQ(count("road_straight(Clone)"), 1);
    EXPECT_EQ(gen->lastTile->transform().position(), Vec3(0.0f, -0.5f, 0.0f));
    // This is where the next tile goes: the end marker, 30 m on from the tile's origin at (0,
    // -0.5, 0).
    EXPECT_EQ(gen->lastRoadTilePosition, Vec3(0.0f, -0.5f, 30.0f));
    EXPECT_EQ(gen->player.get(), bike);
    EXPECT_EQ(gen->loadingRoadPrefab.get(), gen->roadPref_Straight.get());
    // Straight tiles only (roadHardess 0): one more each frame until the last is 80 m away.
    int tiles = 1;
    // Ten frames are more than the road needs, so the count shows that it stops by itself. The
    // third tile, at z 60, is 65 m from the bike and still lets a fourth come.
    for (int f = 0; f < 10; ++f) {
        frames(1);
        const int now = count("road_straight(Clone)");
        EXPECT_LE(now - tiles, 1);
        tiles = now;
    }
    // Origins at z 0, 30, 60, 90: the fourth is 95 m from the bike at z -5.
    EXPECT_EQ(tiles, 4);
    EXPECT_EQ(gen->lastTile->transform().position(), Vec3(0.0f, -0.5f, 90.0f));
}

// The limit is strict: exactly 80 m stops the road and 79.9 m lets it go on.
TEST_F(RoadGenerate, NothingIsBuiltWhileTheLastTileIsEightyOrMoreAway) {
    setUpRoad();
    const struct {
        float distance;
        bool builds;
    } rows[] = {{80.0f, false}, {120.0f, false}, {79.9f, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.distance);
        GameObject& last = *gen->lastTile;
        // Raised before the frames that must not build, so finding it false afterwards proves that
        // a stopped frame resets it.
        gen->hillBuilded = !row.builds;   // a stop clears it too
        bike->transform().setPosition(last.transform().position() + Vec3(0.0f, 0.0f, -row.distance));
        frames(1);
        EXPECT_NEAR(gen->newTileToPlayerDist, row.distance, 1e-3f);
        EXPECT_EQ(gen->lastTile.get() != &last, row.builds);
        EXPECT_FALSE(gen->hillBuilded);
    }
}

TEST_F(RoadGenerate, SetUpClampsTheCurvatureAndNeedsTheStraightsEndMarker) {
    gen->roadHardess = 150;
    setUpRoad();
    EXPECT_EQ(gen->roadHardess, 100);

    // This destroys the generator and the bike, so gen is made anew before its next use, while
    // bike must not be used again in this test.
    world.clear();
    gen = &world.createObject("roadGenerate").addComponent<roadGenerate>();
    gen->roadPref_Straight = &tile("road_straight", Vec3(0.0f), Vec3(0.0f), false);
    eng::LogCapture log;
    frames(61);
    EXPECT_EQ(gen->ready, 0);
    EXPECT_TRUE(log.contains("roadEndCoords")) << (log.lines().empty() ? "" : log.lines()[0]);
}

// The first tile doesn't depend on the bike, but the distance rule does, so 30 further frames add
// nothing. The bike pointer is stale here, which rules out buildFrame, as that moves the bike.
TEST_F(RoadGenerate, WithoutTheBikeOnlyTheFirstTileIsLaid) {
    world.destroy(*bike);
    setUpRoad();
    frames(30);
    EXPECT_EQ(count("road_straight(Clone)"), 1);
}

// ---- the rolls ------------------------------------------------------------------------------------

TEST_F(RoadGenerate, CurveRollRangeFollowsTheCurvature) {
    const struct {
        int hardness;
        Bounds k;
    } rows[] = {{0, {0, 0}}, {4, {0, 0}}, {25, {0, 5}}, {50, {0, 10}}, {60, {1, 12}}, {100, {9, 20}}};
    setUpRoad();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hardness);
        gen->roadHardess = row.hardness;
        buildFrame({0, 0, row.k.first});
        // Three draws in all: two for the climb and one for the curve. The traffic and decoration
        // lists are empty, so nothing else is drawn.
        ASSERT_EQ(script.asked.size(), 3u);
        EXPECT_EQ(script.asked[0], Bounds(0, 0));    // no climbs: hillsPercentage 0
        EXPECT_EQ(script.asked[1], Bounds(0, 10));
        EXPECT_EQ(script.asked[2], row.k);
    }
}

// At curvature 100 the roll runs from 9 to 19, and only 9 and 10 have a tile. The other nine
// values leave the road as it is for that frame, and a later frame rolls afresh.
TEST_F(RoadGenerate, CurveRollPicksItsTemplateAndPastTheExtremeBuildsNothing) {
    const char* expected[] = {"road_straight", "road_R_light", "road_L_light", "road_R_easy", "road_L_easy",
                              "road_R_medium", "road_L_medium", "road_R_hard", "road_L_hard", "road_R_extreme",
                              "road_L_extreme"};
    setUpRoad();
    // The curvature is still 0 here, so the generator asks for a number from 0 to 0. A scripted
    // draw is not held to the bounds asked for, which lets one setting reach all eleven tiles.
    for (int k = 0; k <= 10; ++k) {
        SCOPED_TRACE(k);
        expectTile({0, 0, static_cast<float>(k)}, expected[k]);
    }
    const GameObject* last = gen->lastTile.get();
    for (const float k : {11.0f, 19.0f}) {
        buildFrame({0, 0, k});
        EXPECT_EQ(gen->lastTile.get(), last);
    }
}

// A climb comes when the first draw is greater than the second; a tie is no climb. A share of 50
// draws both from 0 to 4, and 10 of the 25 pairs have the first greater. A share of 100 draws 0 to
// 9 against a fixed 0, so 9 of 10 climb. At 9 the first draw is stuck at 0 and can't win.
TEST_F(RoadGenerate, ClimbRollOddsFollowTheHillShare) {
    const struct {
        int percentage;
        Bounds a, c;
        int climbs, of;
    } rows[] = {{9, {0, 0}, {0, 10}, 0, 10}, {100, {0, 10}, {0, 0}, 9, 10}, {50, {0, 5}, {0, 5}, 10, 25}};
    setUpRoad();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.percentage);
        gen->hillsPercentage = row.percentage;
        int climbs = 0, tries = 0;
        // Every pair the two draws can make, once each.
        for (int a = static_cast<int>(row.a.first); a < std::max(row.a.second, row.a.first + 1); ++a)
            for (int c = static_cast<int>(row.c.first); c < std::max(row.c.second, row.c.first + 1); ++c) {
                // The third draw serves both outcomes: for a climb it is the coin for up,
                // otherwise the curve roll for road_R_light.
                const std::string name = buildFrame({float(a), float(c), 1}).name();
                EXPECT_EQ(script.asked[0], row.a);
                EXPECT_EQ(script.asked[1], row.c);
                // Both names count, because repeated climbs of 4 m soon pass the height limit of
                // 20 and the next ones are forced down.
                climbs += name == "road_up(Clone)" || name == "road_down(Clone)";
                ++tries;
            }
        EXPECT_EQ(tries, row.of);
        EXPECT_EQ(climbs, row.climbs);
    }
}

TEST_F(RoadGenerate, HeightBandDecidesClimbOrDescent) {
    const struct {
        float y;
        int coin;
        const char* tile;
    } rows[] = {
        {20.5f, 1, "road_down"}, {20.5f, 0, "road_down"},   // above the band: always down
        {-20.5f, 1, "road_up"},  {-20.5f, 0, "road_up"},    // below it: always up
        {20.0f, 1, "road_up"},   {-20.0f, 0, "road_down"},  // on its edges and inside: the coin
        {3.0f, 1, "road_up"},    {3.0f, 0, "road_down"},
    };
    gen->hillsPercentage = 50;
    setUpRoad();
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.y) + " coin " + std::to_string(row.coin));
        // Changing the stored end point sets the height directly, without building a hill to get
        // there.
        gen->lastRoadTilePosition.y = row.y;
        // 1 against 0 rolls a climb, so the third draw is the coin.
        expectTile({1, 0, float(row.coin)}, row.tile);
        EXPECT_EQ(script.asked.size(), 3u);   // a climb draws no curve
    }
}

// Up to 5 degrees either side of level counts as straight, so 5 and 355 change nothing. Beyond
// that, a roll below 180 brings road_leanR and one above it road_leanL; exactly 180 brings
// neither. The lean tile replaces a rolled climb as well as a curve.
TEST_F(RoadGenerate, RolledLastTileIsFollowedByTheLeanTileWhateverWasChosen) {
    const struct {
        float roll;
        bool climb;
        const char* tile;
    } rows[] = {
        {5.0f, false, "road_R_light"}, {180.0f, false, "road_R_light"}, {355.0f, false, "road_R_light"},
        {6.0f, false, "road_leanR"},   {200.0f, false, "road_leanL"},   {6.0f, true, "road_leanR"},
        {354.0f, true, "road_leanL"},  {5.0f, true, "road_up"},
    };
    gen->hillsPercentage = 50;
    setUpRoad();
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.roll) + (row.climb ? " climb" : ""));
        GameObject& last = *gen->lastTile;
        const Vec3 e = last.transform().eulerAngles();
        last.transform().setEulerAngles(Vec3(e.x, e.y, row.roll));
        // -30 is below the band of 20, so a climb that isn't replaced must be road_up whatever the
        // coin says.
        gen->lastRoadTilePosition.y = -30.0f;   // a climb goes up
        // 0 against 1 rolls no climb, and the last 1 is then the curve roll for road_R_light.
        expectTile(row.climb ? Draws{1, 0, 1} : Draws{0, 1, 1}, row.tile);
    }
}

// ---- traffic --------------------------------------------------------------------------------------

TEST_F(RoadGenerate, TrafficShareZeroPlacesNoCarAndHundredOneOnEveryTile) {
    GameObject& car = decoration("car");
    // Counting the cars made: these bare tiles have no lane points, and a driving car with no
    // point near it would remove itself at once.
    car.addComponent<vehicleScript>().enabled = false;
    gen->trafficCount = {&car};
    gen->hillsPercentage = 50;
    gen->roadHardess = 100;   // extreme curves only, some frames nothing
    for (const int share : {0, 100}) {
        SCOPED_TRACE(share);
        // Each share starts from an empty world, or the second count would include the first
        // round's tiles and cars.
        world.clear();
        bike = &world.createObject("mopo");
        gen = &world.createObject("roadGenerate").addComponent<roadGenerate>();
        gen->roadPref_Straight = &tile("road_straight");
        // Shared templates leave three names for all the tiles that can follow the first straight,
        // so adding up those three counts misses none. The straight itself is left out, as the
        // set-up puts no car on it.
        gen->roadPref_Up = gen->roadPref_Down = &tile("road_up");
        gen->roadPrefR_Extreme = gen->roadPrefL_Extreme = &tile("road_extreme");
        gen->roadPref_LeanR = gen->roadPref_LeanL = &tile("road_lean");
        gen->trafficCount = {&car};
        gen->hillsPercentage = 50;
        gen->roadHardess = 100;
        gen->traffic = share;
        setUpRoad();
        for (int f = 0; f < 60; ++f) {
            // Now and then a rolled tile, so lean tiles come too.
            if (f % 7 == 3) {
                eng::Transform& t = gen->lastTile->transform();
                t.setEulerAngles(Vec3(0.0f, t.eulerAngles().y, 10.0f));
            }
            buildFrame({});
        }
        int tiles = 0;
        for (const char* name : {"road_up(Clone)", "road_extreme(Clone)", "road_lean(Clone)"}) {
            EXPECT_GT(count(name), 0) << name;
            tiles += count(name);
        }
        // The chance draw runs from 1 to 100 and passes when it is no greater than the share: even
        // 1 is above 0, and even 100 is within 100.
        EXPECT_EQ(count("car(Clone)"), share == 0 ? 0 : tiles);
    }
}

TEST_F(RoadGenerate, CarsTakeALaneAlongWorldXAndFaceAgainstTheRoadOnTheLeft) {
    GameObject& car = decoration("car");
    car.addComponent<vehicleScript>();
    gen->trafficCount = {&car};
    gen->traffic = 100;
    // The road heads along +x after this tile, so world x is along the road, not across it.
    gen->roadPrefR_Hard = &tile("road_R_hard", Vec3(20.0f, 0.0f, 20.0f), Vec3(0.0f, 90.0f, 0.0f));
    setUpRoad();
    const struct {
        int side;
        const char* lane;
        float dx, yaw;
    } rows[] = {{1, "laneL1", -2.0f, 270.0f}, {0, "laneR1", 2.0f, 90.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lane);
        // The last tile left the road turned by 90 degrees. Going back to 0 gives both rows the
        // same start, so their yaws differ only by lane.
        gen->lastRoadTileEndRotation = Vec3(0.0f);
        // Copied before the frame, which moves the stored point on to the new tile's end. The car
        // belongs at the start of the tile.
        const Vec3 p = gen->lastRoadTilePosition;
        // In order: no climb (0, 0), curve 7 for road_R_hard, a chance of 1 that passes, the side,
        // and the only car in the list. The tile ends at 90 degrees, so the right lane faces 90
        // and the left 270.
        buildFrame({0, 0, 7, 1, float(row.side), 0});
        EXPECT_EQ(script.asked[3], Bounds(1, 101));
        EXPECT_EQ(script.asked[4], Bounds(0, 2));
        EXPECT_EQ(script.asked[5], Bounds(0, 1));
        GameObject& made = world.find("car(Clone)");
        EXPECT_EQ(made.component<vehicleScript>().nameWP_GO, row.lane);
        const Vec3 at = made.transform().position();
        EXPECT_NEAR(at.x, p.x + row.dx, 1e-4f);
        EXPECT_NEAR(at.y, p.y + 2.0f, 1e-4f);
        EXPECT_NEAR(at.z, p.z, 1e-4f);
        EXPECT_NEAR(made.transform().eulerAngles().y, row.yaw, 1e-3f);
        // Renamed so that the next row's find can't return this car.
        made.setName("parked car");
    }
}

// ---- decorations ----------------------------------------------------------------------------------

TEST_F(RoadGenerate, HillsStandOutToTheRightAndSixTimesInTenOnTheLeft) {
    gen->hillsCount = {&decoration("hillA"), &decoration("hillB")};
    setUpRoad();
    const struct {
        float leftRoll;
        int hills;
    } rows[] = {{5, 2}, {6, 1}, {0, 2}, {9, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.leftRoll);
        // After the three road draws come the right hill's index, offset, yaw and three scales,
        // then the left roll. The last six numbers do the same for the left hill and are needed
        // only when the roll lets it come.
        GameObject& t = buildFrame({0, 0, 0, 1, 40, 90, 0.7f, 1.2f, 1.0f, row.leftRoll, 0, -79, 0, 1, 1, 1});
        eng::Transform& tt = t.transform();
        ASSERT_EQ(tt.childCount(), 3 + row.hills);   // the end marker, the lanes, the hills
        const eng::Transform& right = tt.child(3);
        EXPECT_EQ(right.gameObject().name(), "hillB(Clone)");
        EXPECT_EQ(script.asked[3], Bounds(0, 2));
        EXPECT_EQ(script.asked[4], Bounds(40, 80));
        EXPECT_EQ(script.asked[5], Bounds(0, 360));
        for (int i = 6; i < 9; ++i) EXPECT_EQ(script.asked[i], Bounds(0.7f, 1.2f));
        EXPECT_EQ(script.asked[9], Bounds(0, 10));
        // Each hill is measured along world x from the lane on its own side, not from the middle
        // of the tile.
        const Vec3 laneR = tt.find("laneR1").position();
        EXPECT_NEAR(glm::distance(right.position(), laneR + Vec3(40.0f, 0.0f, 0.0f)), 0.0f, 1e-3f);
        EXPECT_NEAR(right.eulerAngles().y, 90.0f, 1e-3f);
        EXPECT_NEAR(right.localScale().x, 0.7f, 1e-6f);
        EXPECT_NEAR(right.localScale().y, 1.2f, 1e-6f);
        if (row.hills == 2) {
            EXPECT_EQ(script.asked[11], Bounds(-40, -80));   // -79 .. -40
            const Vec3 laneL = tt.find("laneL1").position();
            EXPECT_NEAR(glm::distance(tt.child(4).position(), laneL + Vec3(-79.0f, 0.0f, 0.0f)), 0.0f, 1e-3f);
        }
    }
}

// Both sides are measured from the right lane at x 2, so an offset of 9 puts a prop at x 11 and
// -14 puts it at x -12. A chance equal to sideProps still passes; 61 against 60 doesn't.
TEST_F(RoadGenerate, PropsStandSevenToNineRightOrTwelveToFourteenLeftOfTheRightLane) {
    gen->propsCount = {&decoration("tree")};
    gen->sideProps = 60;
    setUpRoad();
    const struct {
        float chance, side, along;
        bool placed;
        Bounds range;
    } rows[] = {{60, 0, 7, true, {7, 10}}, {1, 0, 9, true, {7, 10}}, {60, 1, -14, true, {-12, -15}},
                {60, 1, -12, true, {-12, -15}}, {61, 0, 0, false, {}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.along);
        // After the road draws: the chance, the index of the only prop, the side (0 right, 1 left)
        // and the offset.
        GameObject& t = buildFrame({0, 0, 0, row.chance, 0, row.side, row.along});
        EXPECT_EQ(script.asked[3], Bounds(1, 101));
        ASSERT_EQ(t.transform().childCount(), row.placed ? 4 : 3);
        if (!row.placed) continue;
        EXPECT_EQ(script.asked[5], Bounds(0, 2));
        EXPECT_EQ(script.asked[6], row.range);
        const Vec3 laneR = t.transform().find("laneR1").position();
        EXPECT_NEAR(glm::distance(t.transform().child(3).position(), laneR + Vec3(row.along, 0.0f, 0.0f)), 0.0f, 1e-3f);
    }
}

// A chance equal to spoilers passes, so 15 drops an obstacle and 16 doesn't. The lane coin runs
// opposite to the traffic's side draw: here 1 is the right lane and 0 the left.
TEST_F(RoadGenerate, ObstaclesDropFromSevenMetresOverALane) {
    gen->obstaclesCount = {&decoration("cones")};
    gen->spoilers = 15;
    setUpRoad();
    const struct {
        float chance, laneCoin;
        const char* lane;
    } rows[] = {{15, 1, "laneR1"}, {15, 0, "laneL1"}, {16, 1, nullptr}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.chance);
        GameObject& t = buildFrame({0, 0, 0, row.chance, row.laneCoin, 0});
        ASSERT_EQ(t.transform().childCount(), row.lane ? 4 : 3);
        if (!row.lane) continue;
        const eng::Transform& o = t.transform().child(3);
        EXPECT_EQ(o.parent(), &t.transform());
        EXPECT_NEAR(glm::distance(o.position(), t.transform().find(row.lane).position() + Vec3(0.0f, 7.0f, 0.0f)), 0.0f,
                    1e-4f);
    }
}

TEST_F(RoadGenerate, ClimbingTilesGetNoDecorations) {
    gen->hillsCount = {&decoration("hill")};
    gen->obstaclesCount = {&decoration("cones")};
    gen->propsCount = {&decoration("tree")};
    // At 100 a flat tile would get an obstacle and a prop every time, so a bare tile can only be
    // due to the climb. Just three recorded draws show that the decorations aren't even rolled
    // for.
    gen->spoilers = gen->sideProps = 100;
    gen->hillsPercentage = 50;
    setUpRoad();
    GameObject& t = buildFrame({1, 0, 1});
    EXPECT_EQ(t.name(), "road_up(Clone)");
    EXPECT_EQ(t.transform().childCount(), 3);
    EXPECT_EQ(script.asked.size(), 3u);
}

// ---- a tile without an end marker ----------------------------------------------------------------

// Left alone it would pile a new copy onto the same spot in every frame.
TEST_F(RoadGenerate, TileWithoutEndMarkerIsDroppedAndTheRoadStops) {
    // Replaces the template behind curve roll 1, which the scripted frame below then picks.
    gen->roadPrefR_Light = &tile("road_R_light", Vec3(0.0f), Vec3(0.0f), false);
    // A flat tile gets at least one hill once the list is filled, so the old tile would have a
    // fourth child if it were decorated in place of the dropped one.
    gen->hillsCount = {&decoration("hill")};
    setUpRoad();
    GameObject& last = *gen->lastTile;
    const Vec3 end = gen->lastRoadTilePosition;
    eng::LogCapture log;
    buildFrame({0, 0, 1});
    EXPECT_EQ(gen->ready, 0);
    EXPECT_EQ(gen->lastTile.get(), &last);
    EXPECT_EQ(gen->lastRoadTilePosition, end);
    EXPECT_EQ(count("road_R_light(Clone)"), 0);
    EXPECT_EQ(last.transform().childCount(), 3);   // the old tile got no decorations either
    EXPECT_TRUE(log.contains("road_R_light(Clone)"));
    // With ready back at 0 the road must stay as it is, although the bike still stands at the last
    // tile, well within 80 m.
    frames(10);
    EXPECT_EQ(gen->lastTile.get(), &last);
}

}  // namespace
