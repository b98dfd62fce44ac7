// newcity: the city of map 1. A 600 m square inside boundary walls, streets every 100 m, the
// origin in the middle of an open plaza (the ride spawns there facing +x+z, towards the junction
// at (50, 50) and the park beyond it), tall blocks round the plaza, lower ones further out and
// buildings backing onto the walls at the edge.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "content/generators/picture_kit.h"
#include "content/generators/scenery_props.h"
#include "content/generators/town_buildings.h"
#include "content/generators/town_country.h"
#include "content/generators/town_generator.h"
#include "content/generators/town_objectives.h"
#include "content/generators/town_people.h"
#include "content/generators/town_places.h"
#include "content/generators/town_traffic.h"
#include "content/generators/world_people.h"
#include "content/generators/town_signals.h"

namespace kaasu {

using namespace town;

namespace {

constexpr float halfTown = 300.0f;     // metres from the origin to the boundary walls
constexpr float wallHeight = 8.0f;     // metres
constexpr int plazaCell = 3;           // the middle cell of the 7 x 7 grid holds the origin
constexpr float lampSpacing = 26.0f;   // metres
constexpr float carShare = 0.3f;       // of the kerbside parking filled
constexpr float groundMargin = 10.0f;  // metres of the town's ground past the walls
// The avenue south of the plaza (off the spawn's way out) runs on through gates in the east and
// west walls as the country road, and carries the lane traffic.
constexpr float avenueZ = -50.0f;
// The two parks: one on the spawn's diagonal, one with a pond.
constexpr int diagonalParkI = plazaCell + 1;
constexpr int diagonalParkJ = plazaCell + 1;
constexpr int pondParkI = 1;
constexpr int pondParkJ = 4;
constexpr float pondRadiusX = 18.0f;   // metres
constexpr float pondRadiusZ = 12.0f;

StreetGrid newcityGrid() {
    StreetGrid g;
    g.streetsX = {-250.0f, -150.0f, -50.0f, 50.0f, 150.0f, 250.0f};
    g.streetsZ = g.streetsX;
    g.boundsX = {-halfTown, halfTown};
    g.boundsZ = {-halfTown, halfTown};
    g.roadWidth = 12.0f;
    g.pavement = 3.0f;
    g.kerb = 0.12f;
    g.surfaceY = 0.0f;
    g.squares = {g.cell(plazaCell, plazaCell)};
    g.gatesZ = {avenueZ};
    return g;
}

std::string cellName(const char* kind, int i, int j) {
    return std::string(kind) + " " + std::to_string(i) + " " + std::to_string(j);
}

// The ride's way out of the spawn: 45 degrees, from the origin to the far corner of the plaza
// and on into the park's diagonal path.
const Line spawnRun{0.0f, 0.0f, 56.0f, 56.0f, 8.0f};

void plaza(std::vector<json>& out, const StreetGrid& g, eng::Random& rng) {
    const Area a = g.cell(plazaCell, plazaCell);
    SquarePlan plan;
    plan.emblemAt = {0, 0, 0};
    plan.keepClear = {spawnRun};
    out.push_back(square("plaza", g, a, plan, rng));

    // Ramps round the spawn, all at least 20 m from it and off its way out:
    // a big kicker that launches east along the plaza,
    out.push_back(rampObject("ramp kicker", {-36.0f, g.surfaceY, 24.0f}, 90.0f, {6.0f, 2.2f, 10.0f}, "townramp1"));
    // a take-off and landing pair with a 6 m gap between their high ends,
    out.push_back(rampObject("ramp takeoff", {12.0f, g.surfaceY, -28.0f}, 90.0f, {5.0f, 1.6f, 7.0f}, "townramp2"));
    out.push_back(rampObject("ramp landing", {26.0f, g.surfaceY, -28.0f}, 270.0f, {5.0f, 1.6f, 9.0f}, "townramp2"));
    // and a small one for a first hop.
    out.push_back(rampObject("ramp small", {-24.0f, g.surfaceY, -6.0f}, 0.0f, {4.0f, 1.0f, 5.0f}, "townramp1"));
    for (json& c : crateStack("crate a", {30.0f, g.surfaceY, 6.0f}, 0.0f)) out.push_back(std::move(c));
    for (json& c : crateStack("crate b", {-6.0f, g.surfaceY, 32.0f}, 90.0f)) out.push_back(std::move(c));
}

// The park across the junction from the plaza, with a path on the spawn's diagonal.
json diagonalPark(const StreetGrid& g, int i, int j, eng::Random& rng) {
    const Area c = g.cell(i, j);
    const Area lawn = c.inset(g.pavement, g.pavement, g.pavement, g.pavement);
    ParkPlan plan;
    plan.paths = {{lawn.x.lo + 1.0f, lawn.z.lo + 1.0f, lawn.x.hi - 1.0f, lawn.z.hi - 1.0f, 8.0f},
                  {lawn.x.lo, lawn.z.mid(), lawn.x.hi, lawn.z.mid(), 5.0f},
                  {lawn.x.mid(), lawn.z.lo, lawn.x.mid(), lawn.z.hi, 5.0f}};
    plan.treeSpacing = 8.5f;
    return park(cellName("park", i, j), g, c, plan, rng);
}

json pondPark(const StreetGrid& g, int i, int j, eng::Random& rng) {
    const Area c = g.cell(i, j);
    const Area lawn = c.inset(g.pavement, g.pavement, g.pavement, g.pavement);
    ParkPlan plan;
    plan.pondRadiusX = pondRadiusX;
    plan.pondRadiusZ = pondRadiusZ;
    const float mx = lawn.x.mid();
    const float mz = lawn.z.mid();
    plan.paths = {{lawn.x.lo, mz, mx - 19.5f, mz, 4.0f},
                  {mx + 19.5f, mz, lawn.x.hi, mz, 4.0f},
                  {mx, lawn.z.lo, mx, mz - 13.5f, 4.0f},
                  {mx, mz + 13.5f, mx, lawn.z.hi, 4.0f}};
    plan.treeSpacing = 9.5f;
    return park(cellName("park", i, j), g, c, plan, rng);
}

json cityBlock(const StreetGrid& g, int i, int j, eng::Random& rng) {
    const Area cell = g.cell(i, j);
    const int sides = g.streetSides(i, j);
    Piece block(cellName("block", i, j), {cell.x.mid(), g.surfaceY, cell.z.mid()});
    pavementSlab(block, g, cell);
    cellLamps(block, g, cell, sides, lampSpacing);
    const float p = g.pavement;
    const Area plot = cell.inset(sides & sideMinX ? p : 0.0f, sides & sideMaxX ? p : 0.0f, sides & sideMinZ ? p : 0.0f,
                                 sides & sideMaxZ ? p : 0.0f);
    // Storeys: tall round the plaza, lower out towards the walls.
    const int ring = std::max(std::abs(i - plazaCell), std::abs(j - plazaCell));
    const int minFloors = ring == 1 ? 5 : 3;
    const int maxFloors = ring == 1 ? 20 : ring == 2 ? 12 : 8;
    const float base = g.surfaceY + g.kerb;
    const BlockStyle style = blockStyle("townwall", 3, "townroof", rng);
    for (const Lot& lot : splitPlot(plot, sides, {26.0f, 4.0f, 0.3f}, rng)) {
        if (lot.inner && rng.value() < 0.5f) {
            // A courtyard with a few trees.
            const int trees = rng.range(1, 4);
            for (int k = 0; k < trees; ++k) {
                const float tx = rng.range(lot.area.x.lo + 3.0f, lot.area.x.hi - 3.0f);
                const float tz = rng.range(lot.area.z.lo + 3.0f, lot.area.z.hi - 3.0f);
                tree(block, {tx, base, tz}, rng.range(3.5f, 5.5f), style.leaves);
            }
            continue;
        }
        cityBuilding(block, lot, base, rng.range(minFloors, maxFloors + 1), style, rng);
    }
    return block.toJson();
}

// A beacon to ride to: a glowing post on a ring, seen over the parked cars; the bike enters its
// trigger volume when it reaches the spot. The goal stands 1 m over its spot, so the beacon is
// modelled from 1 m below the object down on the ground.
json goalObject(const StreetGrid& g) {
    const Vec at{newcityGoalAt[0], g.surfaceY, newcityGoalAt[2]};
    Piece goal("maali", add(at, {0.0f, 1.0f, 0.0f}), "maali");
    goal.castShadows = false;
    goal.mesh().disc(add(at, {0.0f, 0.03f, 0.0f}), 4.0f, 4.0f, 0.04f, "towngoal");
    goal.mesh().cylinder(add(at, {0.0f, 5.0f, 0.0f}), 0.35f, 10.0f, "towngoal");
    goal.mesh().sphere(add(at, {0.0f, 10.6f, 0.0f}), 1.0f, "towngoal");
    json o = goal.toJson();
    content::addComponent(o, "BoxCollider", {{"isTrigger", true}, {"center", {0.0f, 1.0f, 0.0f}}, {"size", {8.0f, 4.0f, 8.0f}}});
    o["components"].push_back(newcityGoalComponent());
    return o;
}

}  // namespace

eng::Image newcityMapImage(int pixels) {
    const StreetGrid g = newcityGrid();
    const Area plaza = g.cell(plazaCell, plazaCell);
    const Area diagonal = g.cell(diagonalParkI, diagonalParkJ);
    const Area pondCell = g.cell(pondParkI, pondParkJ);
    const float pondX = pondCell.x.mid();
    const float pondZ = pondCell.z.mid();
    const eng::Color outside{0.1f, 0.1f, 0.12f, 1.0f};
    const eng::Color wall{0.55f, 0.53f, 0.5f, 1.0f};
    const eng::Color road{0.86f, 0.86f, 0.84f, 1.0f};
    const eng::Color square{0.86f, 0.74f, 0.52f, 1.0f};
    const eng::Color block{0.3f, 0.32f, 0.37f, 1.0f};
    const eng::Color grass{0.3f, 0.58f, 0.26f, 1.0f};
    const eng::Color water{0.25f, 0.5f, 0.85f, 1.0f};
    const float metresPerPixel = 2.0f * newcityMapHalf / static_cast<float>(pixels);
    return pictures::draw(pixels, pixels, 3, [&](float px, float py) {
        // The picture's x runs along world -z, its y along world x.
        const float x = py * metresPerPixel - newcityMapHalf;
        const float z = newcityMapHalf - px * metresPerPixel;
        if (!g.boundsX.contains(x) || !g.boundsZ.contains(z)) {
            const bool onWall = std::abs(x) < g.boundsX.hi + 4.0f && std::abs(z) < g.boundsZ.hi + 4.0f;
            return onWall ? wall : outside;
        }
        if (plaza.contains(x, z)) return square;
        for (float sx : g.streetsX)
            if (std::abs(x - sx) < g.roadWidth * 0.5f) return road;
        for (float sz : g.streetsZ)
            if (std::abs(z - sz) < g.roadWidth * 0.5f) return road;
        if (pondCell.contains(x, z)) {
            const float ex = (x - pondX) / pondRadiusX;
            const float ez = (z - pondZ) / pondRadiusZ;
            return ex * ex + ez * ez < 1.0f ? water : grass;
        }
        if (diagonal.contains(x, z)) return grass;
        return block;
    });
}

namespace {

// People round the plaza and the streets near it, animals in the two parks; one pedestrian
// stands on the park's diagonal path that the spawn looks down, facing the bike.
json newcityPeople(const StreetGrid& g, unsigned seed) {
    PeoplePlan plan;
    plan.seed = seed;
    plan.pedestrians = 22;
    plan.cyclists = 10;
    plan.walkingCats = 10;
    plan.standingCats = 7;
    plan.pigs = 6;
    plan.yards = {g.cell(diagonalParkI, diagonalParkJ), g.cell(pondParkI, pondParkJ)};
    const float onPath = g.surfaceY + g.kerb + 0.03f;
    plan.placed.push_back(walkerAt("kavelija", 95.0f, onPath, 95.0f, 225.0f));
    return townPeople(g, plan);
}

}  // namespace

// Signals on the sixteen inner crossings. The two crossings north of the plaza, nearest the
// start, have real lights and double heads (the renderer lights only a few lamps at a time);
// one signal is out of order and one switched off.
std::vector<json> newcitySignals(const StreetGrid& g) {
    std::vector<std::pair<float, float>> crossings;
    for (const float x : {-150.0f, -50.0f, 50.0f, 150.0f})
        for (const float z : {-150.0f, -50.0f, 50.0f, 150.0f}) crossings.emplace_back(x, z);
    return crossingSignals(g, crossings, [](int k, int direction) {
        SignalSettings s;
        s.direction = direction;
        const bool nearStart = k == 2 || k == 6;   // (-50, 50) and (50, 50)
        s.realLights = nearStart;
        s.doubleHead = nearStart || k == 9;
        s.outOfOrder = k == 15 && direction == 0;   // (150, 150)
        s.active = !(k == 0 && direction == 1);     // (-150, -150)
        return s;
    });
}

json newcityJson(const json& params) {
    eng::Random rng(params.value("seed", 1u));
    const StreetGrid g = newcityGrid();
    std::vector<json> children;
    children.push_back(groundObject(g, groundMargin));
    children.push_back(boundaryObject(g, wallHeight));
    children.push_back(streetEndBarriers(g));
    for (json& m : markingObjects(g)) children.push_back(std::move(m));
    plaza(children, g, rng);
    for (int i = 0; i < g.cellsX(); ++i) {
        for (int j = 0; j < g.cellsZ(); ++j) {
            if (i == plazaCell && j == plazaCell) continue;
            if (i == newcityMarketI && j == newcityMarketJ) continue;   // the market block's lot
            if (i == diagonalParkI && j == diagonalParkJ) children.push_back(diagonalPark(g, i, j, rng));
            else if (i == pondParkI && j == pondParkJ) children.push_back(pondPark(g, i, j, rng));
            else children.push_back(cityBlock(g, i, j, rng));
        }
    }
    for (json& c : parkedCarObjects(g, carShare, rng)) children.push_back(std::move(c));
    children.push_back(goalObject(g));
    for (json& o : props::newcityScenery()) children.push_back(std::move(o));
    for (json& o : newcityObjectives(g, rng)) children.push_back(std::move(o));
    children.push_back(newcityPeople(g, params.value("seed", 1u)));
    for (json& s : newcitySignals(g)) children.push_back(std::move(s));
    CountryRoadPlan country;
    country.z = avenueZ;
    country.from = halfTown + groundMargin;
    country.seed = params.value("seed", 1u) + 7u;
    for (json& c : countryRoads(g, country)) children.push_back(std::move(c));
    children.push_back(newcityTraffic(g, countryPlaces(g, country), avenueZ));
    json root = content::object("newcity", {0, 0, 0});
    root["children"] = std::move(children);
    // The town's navigation mesh, baked where the ride set-up places it, for traffic and police.
    // Its crowd steers 30 times a second, the cars coasting smoothly between steps.
    content::addComponent(root, "NavMeshSurface", {{"crowdStep", 1.0f / 30.0f}});
    return root;
}

eng::GameObject& generateNewcity(eng::World& templates, const json& params, const std::string& name) {
    return loadTown(templates, newcityJson(params), name);
}

}  // namespace kaasu
