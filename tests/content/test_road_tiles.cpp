// The endless road's tiles and pieces: each tile's end marker and lanes where its shape puts
// them, asphalt and grass under a rider across the tile and across tile joints, banked bends
// level at both ends, and obstacles that drop onto the lane and stay there.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "content/generators/road_tiles.h"
#include "engine/core/angles.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/resources.h"
#include "game/game_types.h"
#include "tests/game/support/game_env.h"

namespace kaasu {
namespace {

using eng::Vec3;

// One expected shape per road resource, checked against the loaded template. A turn is signed, so
// the L tiles carry the negated turn of their R twins, while the lean tiles keep heading and
// height and change only the roll handed to the next tile.
struct TileRow {
    const char* name;
    float turn;   // degrees, right positive
    float rise;   // metres
    float roll;   // degrees the end is rolled
};
const TileRow tiles[] = {
    {"road_straight", 0, 0, 0},    {"road_R_light", 5, 0, 0},     {"road_L_light", -5, 0, 0},
    {"road_R_easy", 10, 0, 0},     {"road_L_easy", -10, 0, 0},    {"road_R_medium", 20, 0, 0},
    {"road_L_medium", -20, 0, 0},  {"road_R_hard", 35, 0, 0},     {"road_L_hard", -35, 0, 0},
    {"road_R_extreme", 50, 0, 0},  {"road_L_extreme", -50, 0, 0}, {"road_up", 0, 4, 0},
    {"road_down", 0, -4, 0},       {"road_leanR", 0, 0, -8},      {"road_leanL", 0, 0, 8},
};

// Brings an angle to its signed shortest form before comparing: a left bend read back as 325
// degrees becomes -35, which is how the table writes it.
float wrap180(float degrees) { return eng::deltaAngle(0.0f, degrees); }

// The silent game is started once for the suite, but each test gets its own world and its own end
// pose. Tests that probe the ground lay tiles, run at least one step and only then cast rays.
class RoadTiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kaasu::testing::startSilentGame(); }
    static void TearDownTestSuite() { kaasu::testing::stopSilentGame(); }
    void SetUp() override { eng::setLogQuiet(true); }
    // The world is emptied while the log is still quiet, so anything logged during the clearing
    // stays out of the test output.
    void TearDown() override {
        world.clear();
        eng::setLogQuiet(false);
    }

    // Gives the loaded template itself, not a copy placed in the world, so its local transforms
    // can be read without laying a tile or stepping physics.
    eng::GameObject& templ(const std::string& name) { return eng::Resources::instance().load(name); }
    // Lays tiles one after another from (0, -0.5, 0) the way the generator attaches them.
    eng::GameObject& lay(const std::string& name) {
        // Each call starts where the last one stopped, so the order of calls shapes the road. The
        // marker is read in world space after placing: road_up laid from y -0.5 leaves the end at
        // 3.5, and turns add up the same way.
        eng::GameObject& t = world.instantiate(templ(name), end, eng::eulerToQuat(endEuler));
        const eng::Transform& e = t.transform().find("roadEndCoords");
        end = e.position();
        endEuler = e.eulerAngles();
        return t;
    }
    // One physics step also brings newly placed colliders into the physics world; rays cast before
    // it could miss them.
    void step() { world.frame(eng::Time::fixedDeltaTime); }
    // The ray starts 8 m above the point and reaches 22 m below it, so it begins over the surface
    // even where a bank or climb lifts the road.
    std::optional<eng::RaycastHit> down(Vec3 over) {
        return world.system<eng::PhysicsSystem>().raycast(over + Vec3(0, 8, 0), {0, -1, 0}, 30.0f);
    }
    static std::string tagOf(const eng::RaycastHit& h) { return h.collider->gameObject().tag(); }

    eng::World world;
    // The surface lies 0.5 m above the centre line, so starting at -0.5 puts the first tile's
    // asphalt at world y 0. Clearing the world does not reset this pose.
    Vec3 end{0.0f, -0.5f, 0.0f};
    Vec3 endEuler{0.0f};
};

TEST_F(RoadTiles, EveryTileEndsAndHasItsLanesWhereItsShapeSays) {
    for (const TileRow& row : tiles) {
        SCOPED_TRACE(row.name);
        const eng::GameObject& t = templ(row.name);
        EXPECT_EQ(t.name(), row.name);
        EXPECT_EQ(t.tag(), "Street");
        EXPECT_EQ(t.component<eng::MeshRenderer>().materials.at(0).name, "road_asphalt_mat");
        EXPECT_EQ(t.transform().find("grass").gameObject().tag(), "Grass");
        const eng::Transform& e = t.transform().find("roadEndCoords");
        // The marker must be a direct child, or its local position and angles below would not be
        // measured from the tile's own origin.
        ASSERT_EQ(e.parent(), &t.transform());
        const Vec3 euler = e.localEulerAngles();
        EXPECT_NEAR(wrap180(euler.y), row.turn, 1e-3f);
        EXPECT_NEAR(wrap180(euler.z), row.roll, 1e-3f);
        EXPECT_NEAR(wrap180(euler.x), 0.0f, 1e-3f);
        const Vec3 p = e.localPosition();
        EXPECT_NEAR(p.y, row.rise, 1e-4f);
        // A 30 m arc: its chord is 2 r sin(turn / 2), and it ends off to the turn's side.
        const float rad = row.turn * 3.14159265f / 180.0f;
        // The arc length stays 30 m, so the radius is 30 over the turn in radians. For 35 degrees
        // that is about 49.1 m, giving a chord of about 29.54 m. A straight tile is handled apart
        // because its radius would divide by zero.
        const float chord = row.turn == 0.0f ? 30.0f : 2.0f * (30.0f / std::abs(rad)) * std::sin(std::abs(rad) * 0.5f);
        EXPECT_NEAR(std::hypot(p.x, p.z), chord, 1e-3f);
        // Each side is tested both ways, so a straight tile must fail both comparisons and stay
        // within 1 cm of the centre.
        EXPECT_EQ(p.x > 0.01f, row.turn > 0.0f);
        EXPECT_EQ(p.x < -0.01f, row.turn < 0.0f);
        // Lanes: mid-tile, 2 m either side of the centre, on the surface 0.5 m up.
        const Vec3 r = t.transform().find("laneR1").localPosition();
        const Vec3 l = t.transform().find("laneL1").localPosition();
        EXPECT_NEAR(glm::distance(r, l), 4.0f, 1e-3f);
        // The sharp bends are banked by 8 degrees there.
        const float bank = std::abs(row.turn) >= 35.0f ? 8.0f : 0.0f;
        // The expected mid-tile pose comes from the generator's own frame function. The 0.5 m
        // offset is turned by that frame, because on a banked tile the surface lies along the
        // tilted up axis, not straight above the centre line.
        const RoadFrame half = roadFrameAt(RoadTileShape{30.0f, row.turn, row.rise, bank, row.roll}, 0.5f);
        EXPECT_NEAR(glm::distance((r + l) * 0.5f, half.at + half.rotation * Vec3(0.0f, 0.5f, 0.0f)), 0.0f, 1e-3f);
        EXPECT_NEAR(half.at.y, row.rise * 0.5f, 1e-4f);
        // The lanes are 4 m apart, so a dot product over 3.99 means they line up with the frame's
        // right axis within about 4 degrees. Swapped lanes would give about -4.
        EXPECT_GT(glm::dot(r - l, half.rotation * Vec3(1, 0, 0)), 3.99f);
    }
}

// A rider meets asphalt across the road, grass beside it out to the grass's edge, and nothing
// missing where one tile meets the next, through bends, climbs and lean tiles.
TEST_F(RoadTiles, ChainedTilesGiveAsphaltThenGrassWithNoGapAtTheJoints) {
    // leanR follows leanL so that the 8 degree roll is undone before road_down, which in turn
    // takes back the 4 m gained by road_up.
    const char* chain[] = {"road_straight", "road_R_extreme", "road_up", "road_L_hard", "road_leanL", "road_leanR",
                           "road_down", "road_L_extreme", "road_R_medium", "road_straight"};
    std::vector<eng::Ref<eng::GameObject>> laid;
    for (const char* name : chain) laid.emplace_back(&lay(name));
    step();
    for (std::size_t i = 0; i < laid.size(); ++i) {
        const eng::Transform& t = laid[i]->transform();
        SCOPED_TRACE(chain[i]);
        const Vec3 laneR = t.find("laneR1").position();
        const Vec3 laneL = t.find("laneL1").position();
        for (const Vec3 over : {laneR, laneL, (laneR + laneL) * 0.5f}) {
            const auto hit = down(over);
            ASSERT_TRUE(hit);
            EXPECT_EQ(tagOf(*hit), "Street");
            EXPECT_NEAR(hit->point.y, over.y, 0.05f);
        }
        // This direction keeps the bank's tilt, so 20 m out on an 8 degree bank the probe point is
        // about 2.8 m higher or lower than the centre. Hence only the tag is checked on grass, not
        // the height.
        const Vec3 across = glm::normalize(laneR - laneL);
        for (const float out : {6.0f, 20.0f}) {
            for (const float side : {-1.0f, 1.0f}) {
                const auto hit = down((laneR + laneL) * 0.5f + across * (side * out));
                ASSERT_TRUE(hit) << out << " m " << (side > 0 ? "right" : "left");
                EXPECT_EQ(tagOf(*hit), "Grass");
            }
        }
        // The joint to the next tile: asphalt on the centre line just before and just after it.
        const eng::Transform& e = t.find("roadEndCoords");
        for (const float dz : {-0.3f, 0.3f}) {
            // The probe past the end needs a following tile to land on, and the last one has none.
            if (dz > 0.0f && i + 1 == laid.size()) continue;
            const auto hit = down(e.transformPoint(Vec3(0.0f, 0.5f, dz)));
            ASSERT_TRUE(hit);
            EXPECT_EQ(tagOf(*hit), "Street");
            // At a joint rolled by 8 degrees the surface is only about 5 mm below this plain 0.5 m
            // offset, well inside the tolerance.
            EXPECT_NEAR(hit->point.y, e.position().y + 0.5f, 0.05f);
        }
    }
}

TEST_F(RoadTiles, SharpBendsBankIntoTheTurnAtMidTileAndEndLevel) {
    const struct {
        const char* name;
        float turn;
    } rows[] = {{"road_R_hard", 35}, {"road_L_extreme", -50}, {"road_R_medium", 20}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both the world and the end pose are reset, or this bend would be laid at the end of the
        // previous one.
        world.clear();
        end = Vec3(0.0f, -0.5f, 0.0f);
        endEuler = Vec3(0.0f);
        const eng::GameObject& t = lay(row.name);
        step();
        const Vec3 r = t.transform().find("laneR1").position();
        const Vec3 l = t.transform().find("laneL1").position();
        // Lanes sit 2 m from the centre, so another 1.5 m outwards probes at 3.5 m on each side.
        // Over those 7 m a bank of 8 degrees gives a height difference of about 0.97 m.
        const auto hr = down(r + glm::normalize(r - l) * 1.5f);
        const auto hl = down(l - glm::normalize(r - l) * 1.5f);
        ASSERT_TRUE(hr && hl);
        // The inside of a right bend is its right edge, so the two hits swap roles with the sign
        // of the turn. The outer edge has to be the higher one.
        const float inner = row.turn > 0.0f ? hr->point.y : hl->point.y;
        const float outer = row.turn > 0.0f ? hl->point.y : hr->point.y;
        if (std::abs(row.turn) >= 35.0f) EXPECT_GT(outer - inner, 0.9f);   // 7 m apart at 8 degrees
        else EXPECT_NEAR(outer, inner, 1e-3f);
        EXPECT_NEAR(wrap180(t.transform().find("roadEndCoords").eulerAngles().z), 0.0f, 1e-3f);
    }
}

TEST_F(RoadTiles, ObstaclesDropOntoTheLaneAndStayThere) {
    for (const char* name : {"roadbarrier", "roadcones", "roadcrates"}) {
        SCOPED_TRACE(name);
        world.clear();
        end = Vec3(0.0f, -0.5f, 0.0f);
        endEuler = Vec3(0.0f);
        eng::GameObject& t = lay("road_straight");
        const Vec3 lane = t.transform().find("laneR1").position();
        eng::GameObject& o = world.instantiate(templ(name), lane + Vec3(0.0f, 7.0f, 0.0f), eng::identityRotation());
        o.transform().setParent(&t.transform());
        EXPECT_EQ(o.tag(), "este");
        // Asserted, because the speed check after the fall needs the body.
        ASSERT_NE(o.tryComponent<eng::RigidBody>(), nullptr);
        for (int i = 0; i < 200; ++i) step();
        // At rest on the asphalt near the lane point (a crate stack may tip over as it lands).
        const Vec3 at = o.transform().position();
        EXPECT_LT(glm::length(o.component<eng::RigidBody>().velocity()), 0.05f);
        // The lower bound catches an obstacle that sank through the asphalt, the upper one an
        // obstacle still hanging above it. The distance below ignores height and limits only
        // sideways drift.
        EXPECT_GT(at.y, lane.y - 0.05f);
        EXPECT_LT(at.y, lane.y + 1.0f);
        EXPECT_LT(glm::distance(Vec3(at.x, 0, at.z), Vec3(lane.x, 0, lane.z)), 1.5f);
    }
}

TEST_F(RoadTiles, BadParamsAreNamed) {
    eng::World templates;
    const struct {
        nlohmann::json params;
        const char* message;
    } rows[] = {
        {{{"turn", "sharp"}}, "/params/turn: expected a number"},
        {{{"turn", 120}}, "/params/turn: expected less than 90 degrees"},
        {{{"rise", true}}, "/params/rise: expected a number"},
    };
    for (const auto& row : rows) {
        try {
            // Reaching the next line means the bad value was accepted, which counts as a failure.
            // The error must name both the parameter's path and the resource file, built from the
            // name passed here.
            generateRoadTile(templates, row.params, "road_bad");
            ADD_FAILURE() << "no error for " << row.params.dump();
        } catch (const eng::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("content/resources/road_bad.json"), std::string::npos);
        }
    }
    // For pieces only the error type is checked, not its text.
    EXPECT_THROW(generateRoadPiece(templates, {{"piece", "bench"}}, "roadbench"), eng::ContentError);
    EXPECT_THROW(generateRoadPiece(templates, {{"piece", "hill"}}, "roadhill"), eng::ContentError);
}

}  // namespace
}  // namespace kaasu
