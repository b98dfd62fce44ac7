// pelicity: the old town of map 13 and the challenge levels. The game places it at (331, 1, 87)
// for map 13 and at (312.5, 1, 586.3) for the levels, and the ride spawns at the world origin,
// so in the town's own space the spawns are (-331, -87) and (-312.5, -586.3). Each lies in a
// paved square: the levels' in the big central square, which holds the courses the level sets
// lay out north of their start, map 13's in the market square. A high street runs north from
// the one to the other between rows of pastel houses on narrow streets.
//
// The town's surface is at local y -1: placed 1 m up, its streets are at world y 0, under the
// bike that spawns at y 0.6.
#include <cmath>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "content/generators/town_buildings.h"
#include "content/generators/town_generator.h"
#include "content/generators/town_objectives.h"
#include "content/generators/town_people.h"
#include "content/generators/town_places.h"
#include "content/generators/town_signals.h"

namespace kaasu {

using namespace town;

namespace {

constexpr float surfaceY = -1.0f;       // metres: world y 0 once placed at y 1
constexpr float pitch = 60.0f;          // metres from street to street
constexpr float highStreetX = -312.5f;  // the street of both spawns' column (the levels' is on it)
constexpr float centralZ = -586.3f;     // the levels' spawn, on a street line of the grid
constexpr float wallHeight = 6.0f;      // metres
constexpr float lampSpacing = 20.0f;    // metres
constexpr float carShare = 0.25f;

// A rectangle of cells, corners included.
struct CellRange {
    int i0, j0, i1, j1;
    bool contains(int i, int j) const { return i >= i0 && i <= i1 && j >= j0 && j <= j1; }
    bool borders(int i, int j) const { return !contains(i, j) && i >= i0 - 1 && i <= i1 + 1 && j >= j0 - 1 && j <= j1 + 1; }
};
// The central square: 352 m across and 232 m deep, from 56 m behind the levels' spawn to 176 m
// ahead of it, and 176 m either side: the level sets reach 160 m sideways and 171 m ahead.
constexpr CellRange centralCells{1, 1, 6, 4};
// The market square: 172 m across and 176 m deep, reaching north to the town wall. Map 13's
// spawn is 37 m from its west edge, 75 m from its south edge, 134 m from its east edge and
// 101 m from the wall. The spawn faces north-east, so the square is open the whole way from
// the spawn to the wall (142 m): a rider who only holds the throttle has room to look round and
// turn before anything is in the way.
constexpr CellRange marketCells{3, 9, 5, 11};
constexpr int highStreetWest = 3;       // the cell columns either side of the high street
constexpr int highStreetEast = 4;

const float spawnMap13[2] = {-pelicityAtMap13[0], -pelicityAtMap13[2]};
const float spawnLevels[2] = {-pelicityAtLevels[0], -pelicityAtLevels[2]};

StreetGrid pelicityGrid() {
    StreetGrid g;
    for (int k = -3; k <= 5; ++k) g.streetsX.push_back(highStreetX + pitch * static_cast<float>(k));
    for (int k = -1; k <= 9; ++k) g.streetsZ.push_back(centralZ + pitch * static_cast<float>(k));
    // Past the outer streets: a half block to the walls in the west, south and east, and a
    // whole one in the north, so the ground reaches over the town's own origin.
    g.boundsX = {g.streetsX.front() - 30.0f, g.streetsX.back() + 30.0f};
    g.boundsZ = {g.streetsZ.front() - 30.0f, g.streetsZ.back() + pitch};
    g.roadWidth = 8.0f;
    g.pavement = 2.0f;
    g.kerb = 0.12f;
    g.surfaceY = surfaceY;
    g.squares = {g.cells(centralCells.i0, centralCells.j0, centralCells.i1, centralCells.j1),
                 g.cells(marketCells.i0, marketCells.j0, marketCells.i1, marketCells.j1)};
    return g;
}

std::string cellName(const char* kind, int i, int j) {
    return std::string(kind) + " " + std::to_string(i) + " " + std::to_string(j);
}

// A clock tower on a lot: shaft, belfry with dark openings, a pointed roof and four clock faces.
void clockTower(Piece& block, const Area& a, float base) {
    Mesh& m = block.mesh();
    const float cx = a.x.mid();
    const float cz = a.z.mid();
    const float w = std::min(a.x.size(), a.z.size());
    const float shaft = 22.0f;
    const float belfry = 6.0f;
    m.box({cx, base + shaft * 0.5f, cz}, {w, shaft, w}, "townpastel5");
    m.box({cx, base + 0.4f, cz}, {w + 0.2f, 0.8f, w + 0.2f}, "townstone");
    m.box({cx, base + shaft, cz}, {w + 0.5f, 0.4f, w + 0.5f}, "townkerb");
    const float bw = w * 0.8f;
    m.box({cx, base + shaft + belfry * 0.5f, cz}, {bw, belfry, bw}, "townpastel5");
    m.box({cx, base + shaft + belfry * 0.55f, cz}, {bw + 0.1f, belfry * 0.5f, bw * 0.4f}, "townshop");
    m.box({cx, base + shaft + belfry * 0.55f, cz}, {bw * 0.4f, belfry * 0.5f, bw + 0.1f}, "townshop");
    const float top = base + shaft + belfry;
    m.box({cx, top, cz}, {bw + 0.4f, 0.3f, bw + 0.4f}, "townkerb");
    m.gable({cx, top, cz}, bw + 0.4f, bw + 0.4f, 7.0f, false, "towntiles3");
    m.gable({cx, top, cz}, bw + 0.4f, bw + 0.4f, 7.0f, true, "towntiles3");
    // Clock faces a little under the cornice, hands at ten past ten.
    const float y = base + shaft - 3.0f;
    const float r = w * 0.28f;
    for (int k = 0; k < 4; ++k) {
        const float yaw = 90.0f * static_cast<float>(k);
        const Vec out = turnY({0, 0, w * 0.5f + 0.05f}, yaw);
        const Vec c{cx + out[0], y, cz + out[2]};
        m.cylinder(c, r, 0.1f, "townkerb", 20, {90, yaw, 0});
        // Each hand reaches out from the middle of the face: the long one to two, the short one
        // to ten (a roll of -60 degrees turns a hand's +y towards +x).
        for (const auto& [roll, length] : {std::pair{-60.0f, r * 0.85f}, std::pair{60.0f, r * 0.6f}}) {
            const float a = glm::radians(-roll);
            const Vec mid = turnY({std::sin(a) * length * 0.5f, std::cos(a) * length * 0.5f, 0.08f}, yaw);
            m.box(add(c, mid), {0.14f, length, 0.05f}, "townlamppost", {0, yaw, roll});
        }
    }
    block.solidBetween({a.x.lo, base, a.z.lo}, {a.x.hi, top, a.z.hi});
}

// A fountain: a stone basin with water, a column and a bowl; solid.
void fountain(Piece& piece, const Vec& at) {
    Mesh& m = piece.mesh();
    m.disc(add(at, {0, 0.3f, 0}), 5.0f, 5.0f, 0.6f, "townstone");
    m.disc(add(at, {0, 0.35f, 0}), 4.5f, 4.5f, 0.6f, "townwater");
    m.cylinder(add(at, {0, 1.3f, 0}), 0.4f, 2.0f, "townstone", 12);
    m.disc(add(at, {0, 2.3f, 0}), 1.6f, 1.6f, 0.3f, "townstone");
    m.disc(add(at, {0, 2.42f, 0}), 1.35f, 1.35f, 0.1f, "townwater");
    piece.solid(add(at, {0, 0.35f, 0}), {8.0f, 0.7f, 8.0f});
    piece.solid(add(at, {0, 1.4f, 0}), {1.0f, 2.6f, 1.0f});
}

void centralSquare(std::vector<json>& out, const StreetGrid& g, eng::Random& rng) {
    const Area a = g.squares[0];
    const float x = spawnLevels[0];
    const float z = spawnLevels[1];
    SquarePlan plan;
    plan.tile = 12.0f;
    plan.emblemAt = {x, 0, z};
    plan.emblemRadius = 6.0f;
    plan.lampSpacing = 24.0f;
    // Trees along the sides and behind the spawn, outside the levels' ground.
    plan.treeSides = sideMinX | sideMaxX | sideMinZ;
    out.push_back(square("central square", g, a, plan, rng));
    // The ramps and crates stand behind the spawn: ahead of it is the levels' ground.
    const float behind = z - 40.0f;
    out.push_back(rampObject("ramp east", {x + 50.0f, surfaceY, behind}, 90.0f, {5.0f, 1.5f, 7.0f}, "townramp1"));
    out.push_back(rampObject("ramp west", {x - 50.0f, surfaceY, behind}, 270.0f, {5.0f, 1.5f, 7.0f}, "townramp1"));
    out.push_back(rampObject("ramp takeoff", {x + 100.0f, surfaceY, behind}, 90.0f, {4.5f, 1.4f, 6.0f}, "townramp2"));
    out.push_back(rampObject("ramp landing", {x + 100.0f + 3.0f + 5.0f + 4.0f, surfaceY, behind}, 270.0f,
                             {4.5f, 1.4f, 8.0f}, "townramp2"));
    for (json& c : crateStack("crate central", {x - 100.0f, surfaceY, behind}, 0.0f)) out.push_back(std::move(c));
}

void marketSquare(std::vector<json>& out, const StreetGrid& g, eng::Random& rng) {
    const Area a = g.squares[1];
    const float x = spawnMap13[0];
    const float z = spawnMap13[1];
    SquarePlan plan;
    plan.tile = 8.0f;
    plan.emblemAt = {x, 0, z};
    plan.emblemRadius = 5.0f;
    plan.lampSpacing = 18.0f;
    // No lamp, bench or planter on the spawn's way out, up to the wall.
    const float run = g.boundsZ.hi - z;
    plan.keepClear = {{x, z, x + run, z + run, 8.0f}};
    json sq = square("market square", g, a, plan, rng);
    // The fountain stands in the square's south-east quarter, far from the spawn.
    Piece f("fountain", {a.x.hi - 24.0f, surfaceY, a.z.lo + 24.0f});
    fountain(f, f.origin());
    out.push_back(std::move(sq));
    out.push_back(f.toJson());
    out.push_back(rampObject("ramp north", {a.x.hi - 10.0f, surfaceY, a.z.mid() - 10.0f}, 0.0f, {5.0f, 1.6f, 8.0f}, "townramp1"));
    out.push_back(rampObject("ramp south", {a.x.lo + 12.0f, surfaceY, a.z.lo + 18.0f}, 90.0f, {4.5f, 1.2f, 6.0f}, "townramp2"));
    for (json& c : crateStack("crate market", {a.x.mid() + 14.0f, surfaceY, a.z.hi - 10.0f}, 0.0f)) out.push_back(std::move(c));
}

json oldTownBlock(const StreetGrid& g, int i, int j, eng::Random& rng) {
    const Area cell = g.cell(i, j);
    const int sides = g.streetSides(i, j);
    Piece block(cellName("block", i, j), {cell.x.mid(), surfaceY, cell.z.mid()});
    pavementSlab(block, g, cell);
    // Lamps on one side of each narrow street: every street is the +x or +z side of one block.
    cellLamps(block, g, cell, sides & (sideMaxX | sideMaxZ), lampSpacing);
    const float p = g.pavement;
    const Area plot = cell.inset(sides & sideMinX ? p : 0.0f, sides & sideMaxX ? p : 0.0f, sides & sideMinZ ? p : 0.0f,
                                 sides & sideMaxZ ? p : 0.0f);
    // Shops along the high street and round the squares.
    const bool highStreet = i == highStreetWest || i == highStreetEast;
    const bool bySquare = centralCells.borders(i, j) || marketCells.borders(i, j);
    const bool edge = i == 0 || j == 0 || i == g.cellsX() - 1 || j == g.cellsZ() - 1;
    // The clock tower looks down the high street onto the central square.
    const bool tower = i == highStreetEast && j == centralCells.j1 + 1;
    const float base = surfaceY + g.kerb;
    const BlockStyle style = blockStyle("townpastel", 3, "towntiles", rng);
    bool towerBuilt = false;
    for (const Lot& lot : splitPlot(plot, sides, {13.0f, 3.0f, 0.25f}, rng)) {
        if (tower && !towerBuilt && (lot.sides & sideMinX) && (lot.sides & sideMinZ)) {
            clockTower(block, lot.area, base);
            towerBuilt = true;
            continue;
        }
        if (lot.inner) {
            // Back yards: a tree, or a low outbuilding.
            if (rng.value() < 0.6f) {
                tree(block, {lot.area.x.mid(), base, lot.area.z.mid()}, rng.range(4.0f, 6.0f), style.leaves);
                continue;
            }
            townHouse(block, lot, base, 1, false, style, rng);
            continue;
        }
        const int floors = (highStreet || bySquare || edge) ? rng.range(3, 6) : rng.range(2, 5);
        const bool shops = (highStreet || bySquare) && lot.sides != 0;
        townHouse(block, lot, base, floors, shops, style, rng);
    }
    return block.toJson();
}

json treePark(const StreetGrid& g, int i, int j, eng::Random& rng) {
    const Area c = g.cell(i, j);
    const Area lawn = c.inset(g.pavement, g.pavement, g.pavement, g.pavement);
    ParkPlan plan;
    plan.paths = {{lawn.x.lo, lawn.z.lo, lawn.x.hi, lawn.z.hi, 4.0f}, {lawn.x.lo, lawn.z.hi, lawn.x.hi, lawn.z.lo, 4.0f}};
    plan.treeSpacing = 8.0f;
    plan.benches = 4;
    return park(cellName("park", i, j), g, c, plan, rng);
}

json pondPark(const StreetGrid& g, int i, int j, eng::Random& rng) {
    const Area c = g.cell(i, j);
    const Area lawn = c.inset(g.pavement, g.pavement, g.pavement, g.pavement);
    ParkPlan plan;
    plan.pondRadiusX = 10.0f;
    plan.pondRadiusZ = 7.0f;
    plan.paths = {{lawn.x.lo, lawn.z.mid(), lawn.x.mid() - 11.5f, lawn.z.mid(), 3.0f},
                  {lawn.x.mid() + 11.5f, lawn.z.mid(), lawn.x.hi, lawn.z.mid(), 3.0f}};
    plan.treeSpacing = 8.0f;
    plan.benches = 4;
    return park(cellName("park", i, j), g, c, plan, rng);
}

}  // namespace

namespace {

// People on the central square and the streets round map 13's spawn (the world origin there),
// animals in the two parks.
json pelicityPeople(const StreetGrid& g, unsigned seed) {
    PeoplePlan plan;
    plan.seed = seed;
    plan.spawnX = -pelicityAtMap13[0];
    plan.spawnZ = -pelicityAtMap13[2];
    plan.pedestrians = 18;
    plan.cyclists = 8;
    plan.walkingCats = 8;
    plan.standingCats = 6;
    plan.pigs = 5;
    plan.yards = {g.cell(7, 6), g.cell(1, 7)};
    return townPeople(g, plan);
}

}  // namespace

// A few signals where the high street crosses the streets outside the two squares.
std::vector<json> pelicitySignals(const StreetGrid& g) {
    std::vector<std::pair<float, float>> crossings;
    const float x = g.streetsX[3];
    for (const float z : g.streetsZ) {
        if (crossings.size() == 3) break;
        const float c = g.roadWidth;
        if (!g.inSquare(x + c, z + c) && !g.inSquare(x - c, z - c) && !g.inSquare(x + c, z - c) && !g.inSquare(x - c, z + c))
            crossings.emplace_back(x, z);
    }
    return crossingSignals(g, crossings, [](int, int direction) {
        SignalSettings s;
        s.direction = direction;
        return s;
    });
}

json pelicityJson(const json& params) {
    eng::Random rng(params.value("seed", 1u));
    const StreetGrid g = pelicityGrid();
    std::vector<json> children;
    children.push_back(groundObject(g, 10.0f));
    children.push_back(boundaryObject(g, wallHeight));
    for (json& m : markingObjects(g)) children.push_back(std::move(m));
    centralSquare(children, g, rng);
    marketSquare(children, g, rng);
    for (int i = 0; i < g.cellsX(); ++i) {
        for (int j = 0; j < g.cellsZ(); ++j) {
            if (centralCells.contains(i, j) || marketCells.contains(i, j)) continue;
            if (i == 7 && j == 6) children.push_back(pondPark(g, i, j, rng));
            else if (i == 1 && j == 7) children.push_back(treePark(g, i, j, rng));
            else children.push_back(oldTownBlock(g, i, j, rng));
        }
    }
    for (json& c : parkedCarObjects(g, carShare, rng)) children.push_back(std::move(c));
    for (json& o : pelicityObjectives(g, 7, 6, 1, 7)) children.push_back(std::move(o));
    children.push_back(pelicityPeople(g, params.value("seed", 1u)));
    for (json& s : pelicitySignals(g)) children.push_back(std::move(s));
    json root = content::object("pelicity", {0, 0, 0});
    root["children"] = std::move(children);
    // The town's navigation mesh, baked where the ride set-up places it, for traffic and police.
    content::addComponent(root, "NavMeshSurface", json::object());
    return root;
}

eng::GameObject& generatePelicity(eng::World& templates, const json& params, const std::string& name) {
    return loadTown(templates, pelicityJson(params), name);
}

}  // namespace kaasu
