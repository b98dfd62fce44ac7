// The three stunt courses: "park" (map 0, an asphalt stunt park), "dirt" (map 3, a dirt freestyle
// ground) and "yard" (maps 7 and 8, a container yard with lava pits). Each starts with a clear
// runway of 110 m straight ahead of the spawn; the pieces lie along it and to both sides.
#include <cmath>
#include <utility>

#include "content/generators/course_blocks.h"
#include "content/generators/course_generators.h"
#include "content/generators/course_modes.h"
#include "content/generators/course_pieces.h"
#include "content/generators/scenery_props.h"
#include "engine/core/world.h"

namespace kaasu {

using nlohmann::json;
using namespace course;

namespace {

// Ahead of the spawn nothing stands closer than this along the runway.
constexpr float runwayLength = 110.0f;
constexpr float runwayHalfWidth = 6.0f;

// A flat riding area (top at y 0) with grass to the horizon around it (4 cm lower).
void groundPlan(CourseBuilder& b, const char* tag, const Paint& paint, float x0, float x1, float z0, float z1) {
    b.groundSlab("pad", tag, paint, {(x0 + x1) * 0.5f, 0.0f, (z0 + z1) * 0.5f}, {x1 - x0, 1.0f, z1 - z0});
    b.groundSlab("field", tag::grass, paint::grass, {0.0f, -0.04f, 150.0f}, {1400.0f, 1.0f, 1400.0f});
}

// Paint on the ground: a flat box 1 cm proud.
void marking(CourseBuilder& b, int decor, const Paint& paint, Vec3 centre, float width, float length, float yaw = 0.0f) {
    b.box(decor, paint, {centre.x, 0.006f, centre.z}, {width, 0.012f, length}, {0.0f, yaw, 0.0f}, false);
}

// Edge lines, a start line and arrows on the runway.
void runwayPaint(CourseBuilder& b, int decor, const Paint& paint) {
    for (const float x : {-runwayHalfWidth + 1.0f, runwayHalfWidth - 1.0f})
        marking(b, decor, paint, {x, 0.0f, runwayLength * 0.5f}, 0.25f, runwayLength);
    marking(b, decor, paint, {0.0f, 0.0f, -2.0f}, runwayHalfWidth * 2.0f - 2.0f, 0.5f);
    // Arrows: a shaft and a head of two bars meeting at the tip.
    for (float z = 20.0f; z < runwayLength - 10.0f; z += 30.0f) {
        marking(b, decor, paint, {0.0f, 0.0f, z}, 0.35f, 4.0f);
        marking(b, decor, paint, {-0.45f, 0.0f, z + 1.45f}, 0.3f, 1.5f, 39.0f);
        marking(b, decor, paint, {0.45f, 0.0f, z + 1.45f}, 0.3f, 1.5f, -39.0f);
    }
}

// A traffic cone to mark a line: paint only, riders knock nothing over.
void cone(CourseBuilder& b, int decor, Vec3 base) {
    b.post(decor, paint::orange, base, 0.18f, 0.12f, false, 8);
    b.post(decor, paint::orange, base + Vec3(0.0f, 0.12f, 0.0f), 0.11f, 0.3f, false, 8);
    b.post(decor, paint::white, base + Vec3(0.0f, 0.26f, 0.0f), 0.115f, 0.08f, false, 8);
}

// A painted ring of `radius` metres on the ground.
void ring(CourseBuilder& b, int decor, const Paint& paint, Vec3 centre, float radius) {
    constexpr int pieces = 32;
    const float step = 360.0f / pieces;
    for (int i = 0; i < pieces; ++i) {
        const float a = step * i * 3.14159265f / 180.0f;
        b.box(decor, paint, centre + Vec3(radius * std::sin(a), 0.02f, radius * std::cos(a)),
              {0.35f, 0.012f, radius * step * 3.14159265f / 180.0f + 0.05f}, {0.0f, step * i + 90.0f, 0.0f}, false);
    }
}

// A billboard on two legs, facing along `facing`.
void billboard(CourseBuilder& b, const Groups& g, Vec3 base, float facing, const Paint& face, const Paint& band) {
    const Place p{base, facing};
    for (const float x : {-3.5f, 3.5f}) b.box(g.walls, paint::steel, p.point(x, 2.5f, 0.0f), {0.3f, 5.0f, 0.3f}, {0.0f, facing, 0.0f});
    b.box(g.decor, face, p.point(0.0f, 5.5f, 0.0f), {9.0f, 3.0f, 0.2f}, {0.0f, facing, 0.0f}, false);
    b.box(g.decor, band, p.point(0.0f, 5.0f, 0.13f), {9.0f, 0.8f, 0.06f}, {0.0f, facing, 0.0f}, false);
    b.box(g.decor, paint::white, p.point(-2.0f, 6.2f, 0.13f), {3.0f, 0.6f, 0.06f}, {0.0f, facing, 0.0f}, false);
}

// A lamp mast: a tall post with a lamp box, beside the riding area.
void mast(CourseBuilder& b, const Groups& g, Vec3 base) {
    b.post(g.walls, paint::steel, base, 0.18f, 12.0f, true, 8);
    b.box(g.decor, paint::black, base + Vec3(0.0f, 12.2f, 0.0f), {1.6f, 0.5f, 0.6f}, Vec3(0.0f), false);
    b.box(g.decor, paint::white, base + Vec3(0.0f, 11.92f, 0.0f), {1.4f, 0.06f, 0.45f}, Vec3(0.0f), false);
}

// Bleachers for the crowd that is not there yet: stepped boxes facing along +x (or -x).
void grandstand(CourseBuilder& b, const Groups& g, Vec3 front, float length, float facing) {
    const Place p{front, facing};
    for (int step = 0; step < 5; ++step) {
        const float h = 0.5f * (step + 1);
        b.box(g.walls, step % 2 ? paint::concreteDark : paint::concrete, p.point(0.0f, h * 0.5f, -0.9f * step - 0.45f),
              {length, h, 0.9f}, {0.0f, facing, 0.0f});
    }
    b.box(g.decor, paint::blue, p.point(0.0f, 4.6f, -4.6f), {length, 0.2f, 5.4f}, {-8.0f, facing, 0.0f}, false);
    for (const float x : {-length * 0.5f, length * 0.5f})
        b.post(g.walls, paint::steel, p.point(x, 0.0f, -4.5f), 0.12f, 4.6f, true, 6);
}

// ---- map 0: the stunt park --------------------------------------------------------------------

void buildPark(CourseBuilder& b) {
    const Groups g = standardGroups(b);
    for (nlohmann::json& o : props::parkScenery()) b.object(std::move(o));
    groundPlan(b, tag::street, paint::asphalt, -100.0f, 100.0f, -40.0f, 340.0f);
    runwayPaint(b, g.decor, paint::white);

    // The main line straight on: a gap jump, a table, the container jump and a quarter pipe.
    gapJump(b, g.ramps, Place{{0.0f, 0.0f, 115.0f}}, {.width = 6.0f, .height = 1.8f, .angle = 18.0f, .gap = 9.0f,
                                                       .deck = 8.0f, .down = 9.0f});
    tabletop(b, g.ramps, Place{{0.0f, 0.0f, 172.0f}}, 6.0f, 2.2f, 8.0f, 10.0f, 9.0f);
    // Over two containers: the lip stands higher than their roofs, so a short jump ends on them.
    gapJump(b, g.ramps, Place{{0.0f, 0.0f, 225.0f}},
            {.width = 7.0f, .height = 3.2f, .angle = 24.0f, .gap = 14.0f, .deck = 10.0f, .down = 14.0f,
             .paint = paint::red, .deckPaint = paint::blue});
    for (const float z : {234.0f, 238.5f})
        container(b, g.obstacles, g.decor, Place{{-4.0f, 0.0f, z}, 90.0f}, 8.0f, z < 236.0f ? paint::red : paint::blue);
    quarterPipe(b, g.ramps, Place{{0.0f, 0.0f, 300.0f}}, 18.0f, 5.0f, 80.0f, 3.0f);

    // Left: crates to smash, a spine and a long quarter-pipe wall.
    cratePyramid(b, Place{{-30.0f, 0.0f, 60.0f}}, 4);
    cratePyramid(b, Place{{-45.0f, 0.0f, 90.0f}}, 3);
    crateWall(b, Place{{-35.0f, 0.0f, 130.0f}}, 8, 3);
    roller(b, g.ramps, Place{{-60.0f, 0.0f, 150.0f}}, 8.0f, 2.0f, 6.0f, 6.0f);
    kicker(b, g.ramps, Place{{-30.0f, 0.0f, 190.0f}}, 4.0f, 1.2f, 20.0f);
    kicker(b, g.ramps, Place{{-40.0f, 0.0f, 190.0f}}, 4.0f, 1.6f, 24.0f);
    quarterPipe(b, g.ramps, Place{{-88.0f, 0.0f, 110.0f}, -90.0f}, 50.0f, 5.0f, 75.0f, 3.0f);
    cratePyramid(b, Place{{-60.0f, 0.0f, 250.0f}, 30.0f}, 5);
    kicker(b, g.ramps, Place{{-20.0f, 0.0f, 215.0f}}, 10.0f, 1.0f, 10.0f, paint::red);
    {
        // The big pyramid: a table with a long face on every side.
        const Vec3 c{-55.0f, 0.0f, 295.0f};
        b.box(g.ramps, paint::timber, c + Vec3(0.0f, 1.5f, 0.0f), {14.0f, 3.0f, 14.0f});
        for (int side = 0; side < 4; ++side) {
            const Place towards{c, 90.0f * side};
            b.wedge(g.ramps, side % 2 ? paint::plywood : paint::red, towards.point(0.0f, 0.0f, -17.0f), towards.yaw, 14.0f,
                    3.0f, 10.0f);
        }
    }

    // Right: a barrel slalom, a step-up, a funbox and a quarter-pipe wall.
    for (int i = 0; i < 10; ++i) barrel(b, g.obstacles, {30.0f + (i % 2 ? 3.0f : -3.0f), 0.0f, 20.0f + 9.0f * i});
    {
        const Place p{{55.0f, 0.0f, 40.0f}};
        kicker(b, g.ramps, p, 6.0f, 1.2f, 14.0f);
        b.box(g.ramps, paint::timber, p.point(0.0f, 0.6f, 4.8f + 12.5f), {6.0f, 1.2f, 25.0f});
        b.wedge(g.ramps, paint::plywood, p.point(0.0f, 1.2f, 14.0f), 0.0f, 6.0f, 1.2f, 5.0f);
        b.box(g.ramps, paint::timber, p.point(0.0f, 1.8f, 19.0f + 5.4f), {6.0f, 1.2f, 10.8f});
        b.wedge(g.ramps, paint::plywood, p.point(0.0f, 0.0f, 40.0f), 180.0f, 6.0f, 2.4f, 10.2f);
    }
    {
        // A funbox: a table with a ramp on every side.
        const Vec3 c{60.0f, 0.0f, 190.0f};
        b.box(g.ramps, paint::timber, c + Vec3(0.0f, 0.75f, 0.0f), {10.0f, 1.5f, 10.0f});
        for (int side = 0; side < 4; ++side) {
            const Place towards{c, 90.0f * side};
            b.wedge(g.ramps, paint::plywood, towards.point(0.0f, 0.0f, -12.0f), towards.yaw, 10.0f, 1.5f, 7.0f);
        }
    }
    quarterPipe(b, g.ramps, Place{{88.0f, 0.0f, 210.0f}, 90.0f}, 40.0f, 4.0f, 78.0f, 3.0f);
    // The bus jump: a yellow bus parked across the gap.
    gapJump(b, g.ramps, Place{{75.0f, 0.0f, 110.0f}},
            {.width = 7.0f, .height = 3.4f, .angle = 24.0f, .gap = 12.0f, .deck = 10.0f, .down = 12.0f,
             .paint = paint::blue, .deckPaint = paint::timber});
    {
        const Vec3 bus{75.0f, 0.0f, 123.0f};
        b.box(g.obstacles, paint::yellow, bus + Vec3(0.0f, 1.65f, 0.0f), {11.0f, 2.7f, 2.5f});
        b.box(g.decor, paint::glass, bus + Vec3(0.0f, 2.2f, 0.0f), {10.0f, 0.8f, 2.54f}, Vec3(0.0f), false);
        for (const float x : {-3.5f, 3.5f})
            for (const float z : {-1.0f, 1.0f}) {
                eng::MeshShape wheel;
                wheel.shape = "cylinder";
                wheel.radius = 0.5f;
                wheel.height = 0.4f;
                wheel.segments = 12;
                b.shape(g.decor, paint::black, std::move(wheel), bus + Vec3(x, 0.5f, z * 1.1f), {90.0f, 0.0f, 0.0f}, false);
            }
    }
    // A rhythm line of rollers beside the main line.
    Place rhythm{{22.0f, 0.0f, 120.0f}};
    for (int i = 0; i < 4; ++i) rhythm = rhythm.ahead(roller(b, g.ramps, rhythm, 5.0f, 0.8f, 3.0f, 3.0f) + 4.0f);

    // A ledge garden between the main line and the funbox: concrete pads to ride along.
    for (const auto& [at, yaw] : {std::pair{Vec3(18.0f, 0.0f, 200.0f), 0.0f}, std::pair{Vec3(30.0f, 0.0f, 212.0f), 20.0f},
                                  std::pair{Vec3(22.0f, 0.0f, 232.0f), -15.0f}}) {
        b.box(g.ramps, paint::concrete, at + Vec3(0.0f, 0.2f, 0.0f), {3.0f, 0.4f, 9.0f}, {0.0f, yaw, 0.0f});
        b.box(g.decor, paint::yellow, at + Vec3(0.0f, 0.406f, 0.0f), {3.0f, 0.012f, 0.3f}, {0.0f, yaw, 0.0f}, false);
    }
    // Cones along the main line.
    for (float z = 110.0f; z <= 290.0f; z += 6.0f)
        for (const float x : {-5.5f, 5.5f}) cone(b, g.decor, {x, 0.0f, z});

    // Stunt zones beside the runway and a drift square with its circle.
    b.zone(Zone::Wheelie, Place{{-12.0f, 0.0f, 10.0f}}, 5.0f, 70.0f);
    b.zone(Zone::Endo, Place{{12.0f, 0.0f, 30.0f}}, 4.0f, 25.0f);
    b.zone(Zone::Drift, Place{{40.0f, 0.0f, 250.0f}}, 30.0f, 30.0f);
    ring(b, g.decor, paint::white, {40.0f, 0.0f, 265.0f}, 10.0f);

    // Billboards round the edge.
    billboard(b, g, {-70.0f, 0.0f, 345.0f}, 180.0f, paint::red, paint::yellow);
    billboard(b, g, {0.0f, 0.0f, 348.0f}, 180.0f, paint::blue, paint::white);
    billboard(b, g, {70.0f, 0.0f, 345.0f}, 180.0f, paint::yellow, paint::red);

    // Around it: tyre walls at the corners, masts, stands and woods.
    for (const Vec3 corner : {Vec3(-96, 0, -36), Vec3(96, 0, -36), Vec3(-96, 0, 336), Vec3(96, 0, 336)})
        for (int i = 0; i < 6; ++i) tyreStack(b, g.walls, corner + Vec3((corner.x < 0 ? 1.0f : -1.0f) * i * 0.8f, 0, 0));
    for (float z = 0.0f; z <= 320.0f; z += 80.0f) {
        mast(b, g, {-98.0f, 0.0f, z});
        mast(b, g, {98.0f, 0.0f, z});
    }
    grandstand(b, g, {-104.0f, 0.0f, 200.0f}, 40.0f, 90.0f);
    grandstand(b, g, {104.0f, 0.0f, 80.0f}, 40.0f, -90.0f);
    eng::Random random(2);
    const int trunks = b.group("trees", tag::obstacle);
    const int crowns = b.group("treecrowns", tag::none);
    forestRing(b, trunks, crowns, random, -125.0f, 125.0f, -70.0f, 370.0f, 70.0f, 140);
}

// ---- map 3: the dirt ground ---------------------------------------------------------------------

void hayBale(CourseBuilder& b, int group, Vec3 base, float yaw) {
    eng::MeshShape s;
    s.shape = "cylinder";
    s.radius = 0.6f;
    s.height = 1.2f;
    s.segments = 10;
    // Lying on its side, the axis across `yaw`.
    b.shape(group, paint::hay, std::move(s), base + Vec3(0.0f, 0.6f, 0.0f), {0.0f, yaw, 90.0f}, true);
}

void buildDirt(CourseBuilder& b) {
    const Groups g = standardGroups(b);
    // Built-up earth is darker than the worn ground, so the shapes read from the saddle.
    const Paint& earth = paint::dirtDark;
    groundPlan(b, tag::grass, paint::dirt, -80.0f, 80.0f, -40.0f, 320.0f);
    // Tyre tracks worn into the runway.
    for (const float x : {-0.8f, 0.8f})
        b.box(g.decor, paint::dirtDark, {x, 0.006f, runwayLength * 0.5f}, {0.5f, 0.012f, runwayLength}, Vec3(0.0f), false);

    // Straight on: whoops, a double, a big table and a berm wall to turn in.
    Place p{{0.0f, 0.0f, 115.0f}};
    for (int i = 0; i < 6; ++i) p = p.ahead(roller(b, g.ramps, p, 7.0f, 0.7f, 3.5f, 3.5f, earth));
    p = p.ahead(12.0f);
    const float face = kicker(b, g.ramps, p, 7.0f, 2.0f, 25.0f, earth);
    p = p.ahead(face + 8.0f);
    p = p.ahead(roller(b, g.ramps, p, 7.0f, 2.0f, face, 9.0f, earth));
    p = p.ahead(14.0f);
    p = p.ahead(tabletop(b, g.ramps, p, 8.0f, 2.5f, 7.0f, 12.0f, 10.0f, earth));
    quarterPipe(b, g.ramps, Place{{0.0f, 0.0f, 292.0f}}, 40.0f, 8.0f, 55.0f, 2.0f, earth);

    // Left: the hill (a table with a face on every side), logs to hop, crates.
    {
        const Vec3 c{-40.0f, 0.0f, 120.0f};
        b.box(g.ramps, earth, c + Vec3(0.0f, 2.0f, 0.0f), {12.0f, 4.0f, 12.0f});
        for (int side = 0; side < 4; ++side) {
            const Place towards{c, 90.0f * side};
            b.wedge(g.ramps, earth, towards.point(0.0f, 0.0f, -16.0f), towards.yaw, 12.0f, 4.0f, 10.0f);
        }
    }
    for (int i = 0; i < 6; ++i) {
        eng::MeshShape log;
        log.shape = "cylinder";
        log.radius = 0.16f;
        log.height = 5.0f;
        log.segments = 8;
        b.shape(g.walls, paint::bark, std::move(log), {-18.0f, 0.16f, 30.0f + 9.0f * i}, {0.0f, 0.0f, 90.0f}, true);
    }
    cratePyramid(b, Place{{-25.0f, 0.0f, 200.0f}}, 4);
    cratePyramid(b, Place{{-40.0f, 0.0f, 232.0f}, -20.0f}, 3);
    crateWall(b, Place{{-22.0f, 0.0f, 262.0f}}, 7, 2);

    // Right: a hay-bale chicane, a dragon's back of tables and a kicker into a landing.
    for (int i = 0; i < 8; ++i) {
        const float x = i % 2 ? 22.0f : 30.0f;
        for (int k = 0; k < 3; ++k) hayBale(b, g.walls, {x + (i % 2 ? -k : k) * 1.25f, 0.0f, 20.0f + 11.0f * i}, 0.0f);
    }
    Place dragon{{45.0f, 0.0f, 160.0f}};
    for (int i = 0; i < 3; ++i) dragon = dragon.ahead(tabletop(b, g.ramps, dragon, 6.0f, 1.5f, 5.0f, 5.0f, 6.0f, earth) + 6.0f);
    gapJump(b, g.ramps, Place{{62.0f, 0.0f, 60.0f}}, {.width = 5.0f, .height = 1.5f, .angle = 22.0f, .gap = 7.0f,
                                                      .deck = 6.0f, .down = 8.0f});

    b.zone(Zone::Wheelie, Place{{-10.0f, 0.0f, 10.0f}}, 5.0f, 70.0f);
    b.zone(Zone::Endo, Place{{10.0f, 0.0f, 30.0f}}, 4.0f, 22.0f);
    b.zone(Zone::Drift, Place{{35.0f, 0.0f, 118.0f}}, 26.0f, 26.0f);

    // The edge: bales along the sides with flags, woods beyond.
    for (float z = -30.0f; z <= 310.0f; z += 10.0f) {
        hayBale(b, g.walls, {-82.0f, 0.0f, z}, 90.0f);
        hayBale(b, g.walls, {82.0f, 0.0f, z}, 90.0f);
    }
    const Paint flags[] = {paint::red, paint::yellow, paint::blue, paint::white};
    int f = 0;
    for (float z = -20.0f; z <= 300.0f; z += 40.0f) {
        flag(b, g.decor, {-83.5f, 0.0f, z}, flags[f++ % 4]);
        flag(b, g.decor, {83.5f, 0.0f, z}, flags[f++ % 4]);
    }
    eng::Random random(3);
    const int trunks = b.group("trees", tag::obstacle);
    const int crowns = b.group("treecrowns", tag::none);
    forestRing(b, trunks, crowns, random, -100.0f, 100.0f, -60.0f, 340.0f, 60.0f, 150);
}

// ---- maps 7 and 8: the container yard -----------------------------------------------------------

// A deck to ride on that looks like containers side by side (the containers themselves are "este").
void containerDeck(CourseBuilder& b, const Groups& g, const Place& p, int across, float length, float height) {
    const Paint colours[] = {paint::blue, paint::red, paint::green, paint::orange};
    for (int i = 0; i < across; ++i) {
        const float x = (i - (across - 1) * 0.5f) * 2.44f;
        b.box(g.ramps, colours[i % 4], p.point(x, height * 0.5f, length * 0.5f), {2.44f, height, length},
              {0.0f, p.yaw, 0.0f});
        for (float z = 1.5f; z < length; z += 2.0f)
            b.box(g.decor, colours[i % 4], p.point(x, height * 0.5f, z), {2.5f, height - 0.1f, 0.12f}, {0.0f, p.yaw, 0.0f},
                  false);
    }
}

void lavaPit(CourseBuilder& b, const Groups& g, Vec3 centre, float width, float length) {
    lavaPool(b, g.lava, centre + Vec3(0.0f, 0.02f, 0.0f), {width, 0.04f, length});
    // A low curb round the pit.
    for (const float s : {-1.0f, 1.0f}) {
        b.box(g.walls, paint::concreteDark, centre + Vec3(s * (width * 0.5f + 0.2f), 0.15f, 0.0f), {0.4f, 0.3f, length + 0.8f});
        b.box(g.walls, paint::concreteDark, centre + Vec3(0.0f, 0.15f, s * (length * 0.5f + 0.2f)), {width, 0.3f, 0.4f});
    }
}

void buildYard(CourseBuilder& b) {
    const Groups g = standardGroups(b);
    groundPlan(b, tag::street, paint::concrete, -90.0f, 90.0f, -40.0f, 300.0f);
    runwayPaint(b, g.decor, paint::yellow);

    // Straight on: up onto a container deck, over a lava pit to the next deck, and down.
    b.wedge(g.ramps, paint::steel, {0.0f, 0.0f, 118.0f}, 0.0f, 7.3f, 2.6f, 13.0f);
    containerDeck(b, g, Place{{0.0f, 0.0f, 131.0f}}, 3, 24.0f, 2.6f);
    b.wedge(g.ramps, paint::plywood, {0.0f, 2.6f, 150.0f}, 0.0f, 6.0f, 0.9f, 5.0f);
    lavaPit(b, g, {0.0f, 0.0f, 160.5f}, 16.0f, 11.0f);
    containerDeck(b, g, Place{{0.0f, 0.0f, 165.0f}}, 3, 24.0f, 2.6f);
    b.wedge(g.ramps, paint::steel, {0.0f, 0.0f, 203.0f}, 180.0f, 7.3f, 2.6f, 14.0f);
    quarterPipe(b, g.ramps, Place{{0.0f, 0.0f, 262.0f}}, 20.0f, 5.0f, 78.0f, 3.0f, paint::steel);

    // Left: a half pipe running along the yard, crates by the warehouse dock.
    quarterPipe(b, g.ramps, Place{{-38.0f, 0.0f, 165.0f}, 90.0f}, 40.0f, 4.5f, 82.0f, 2.5f, paint::steel);
    quarterPipe(b, g.ramps, Place{{-56.0f, 0.0f, 165.0f}, -90.0f}, 40.0f, 4.5f, 82.0f, 2.5f, paint::steel);
    cratePyramid(b, Place{{-25.0f, 0.0f, 60.0f}}, 4);
    cratePyramid(b, Place{{-38.0f, 0.0f, 85.0f}, 15.0f}, 3);
    crateWall(b, Place{{-30.0f, 0.0f, 230.0f}}, 6, 3);
    {
        // The warehouse: a shell of walls and roof with a loading dock to ride up on.
        const Vec3 c{-72.0f, 0.0f, 60.0f};
        b.box(g.walls, paint::concreteDark, c + Vec3(0.0f, 5.0f, 0.0f), {24.0f, 10.0f, 60.0f});
        b.box(g.decor, paint::steel, c + Vec3(0.0f, 10.3f, 0.0f), {25.0f, 0.6f, 61.0f}, Vec3(0.0f), false);
        for (float z = -20.0f; z <= 20.0f; z += 10.0f)
            b.box(g.decor, paint::steel, c + Vec3(12.05f, 2.3f, z), {0.1f, 4.2f, 4.0f}, Vec3(0.0f), false);
        b.box(g.ramps, paint::concrete, c + Vec3(14.0f, 0.6f, 0.0f), {4.0f, 1.2f, 50.0f});
        b.wedge(g.ramps, paint::concrete, c + Vec3(14.0f, 0.0f, -33.0f), 0.0f, 4.0f, 1.2f, 8.0f);
    }

    // Right: a lava river with a plank bridge and a jump over it, barrels, barrier chicane, pipes.
    lavaPit(b, g, {50.0f, 0.0f, 124.0f}, 60.0f, 8.0f);
    b.wedge(g.ramps, paint::timber, {35.0f, 0.0f, 112.0f}, 0.0f, 3.0f, 0.5f, 4.0f);
    b.box(g.ramps, paint::timber, {35.0f, 0.25f, 124.0f}, {3.0f, 0.5f, 16.0f});
    b.wedge(g.ramps, paint::timber, {35.0f, 0.0f, 136.0f}, 180.0f, 3.0f, 0.5f, 4.0f);
    gapJump(b, g.ramps, Place{{62.0f, 0.0f, 115.5f}}, {.width = 5.0f, .height = 1.5f, .angle = 20.0f, .gap = 9.5f,
                                                        .deck = 6.0f, .down = 8.0f});
    for (int i = 0; i < 8; ++i) barrel(b, g.obstacles, {22.0f + (i % 2 ? 2.5f : -2.5f), 0.0f, 20.0f + 9.0f * i});
    for (int i = 0; i < 4; ++i)
        jerseyBarrier(b, g.obstacles, Place{{(i % 2 ? 46.0f : 38.0f), 0.0f, 30.0f + 16.0f * i}}, 8.0f);
    for (int i = 0; i < 3; ++i) {
        eng::MeshShape pipe;
        pipe.shape = "cylinder";
        pipe.radius = 0.7f;
        pipe.height = 10.0f;
        pipe.segments = 14;
        b.shape(g.obstacles, paint::rust, std::move(pipe), {70.0f, 0.7f, 170.0f + 2.0f * i}, {0.0f, 0.0f, 90.0f}, true);
    }
    eng::MeshShape topPipe;
    topPipe.shape = "cylinder";
    topPipe.radius = 0.7f;
    topPipe.height = 10.0f;
    topPipe.segments = 14;
    b.shape(g.obstacles, paint::rust, std::move(topPipe), {70.0f, 1.9f, 172.0f}, {0.0f, 0.0f, 90.0f}, true);

    b.zone(Zone::Wheelie, Place{{-12.0f, 0.0f, 10.0f}}, 5.0f, 70.0f);
    b.zone(Zone::Endo, Place{{12.0f, 0.0f, 20.0f}}, 4.0f, 25.0f);
    b.zone(Zone::Drift, Place{{50.0f, 0.0f, 220.0f}}, 28.0f, 28.0f);

    // The yard's edge: container stacks two high, a gantry crane over the far end.
    const Paint colours[] = {paint::blue, paint::red, paint::green, paint::orange, paint::rust};
    int c = 0;
    for (float z = -30.0f; z <= 280.0f; z += 12.5f)
        for (const float x : {-87.0f, 87.0f}) {
            if (x < 0.0f && z > 20.0f && z < 100.0f) continue;   // the warehouse stands there
            container(b, g.walls, g.decor, Place{{x, 0.0f, z}}, 12.0f, colours[c++ % 5]);
            if ((c % 3) != 0) b.box(g.walls, colours[(c + 2) % 5], {x, 3.9f, z + 6.0f}, {2.44f, 2.6f, 12.0f});
        }
    for (const float x : {-30.0f, 30.0f}) {
        b.box(g.walls, paint::yellow, {x, 9.0f, 290.0f}, {1.2f, 18.0f, 1.2f});
        b.box(g.walls, paint::yellow, {x, 9.0f, 280.0f}, {1.2f, 18.0f, 1.2f});
    }
    b.box(g.decor, paint::yellow, {0.0f, 18.5f, 285.0f}, {64.0f, 1.6f, 12.0f}, Vec3(0.0f), false);
    b.box(g.decor, paint::black, {6.0f, 17.0f, 285.0f}, {3.0f, 2.0f, 3.0f}, Vec3(0.0f), false);
}

}  // namespace

eng::GameObject& generateStuntCourse(eng::World& templates, const json& params, const std::string& name) {
    const std::string where = "content/resources/" + name + ".json";
    const std::string layout = params.value("layout", "");
    CourseBuilder b;
    if (layout == "park") buildPark(b);
    else if (layout == "dirt") buildDirt(b);
    else if (layout == "yard") buildYard(b);
    else throw eng::ContentError(where + ": /params/layout: expected \"park\", \"dirt\" or \"yard\"");
    const FramePose frame = rideFramePose(params, where);
    json set = b.build(name, frame);
    if (layout == "park") addWheelieRun(set, frame);
    else if (layout == "dirt") addSurvivalChase(set, frame);
    addCourseObjectives(set, frame, layout);
    // The block chains start beside the end of the runway, on its left: clear of the main line
    // and, once up at the chain's height, of everything the sets have standing.
    const float spawnYaw = params.value("spawnYaw", 0.0f);
    if (layout == "park") addBlockChain(set, frame, spawnYaw, "city", {-9.0f, 0.0f, 136.0f});
    else if (layout == "yard") addBlockChain(set, frame, spawnYaw, "lava", {-9.0f, 0.0f, 109.0f});
    return b.load(templates, set, name);
}

}  // namespace kaasu
