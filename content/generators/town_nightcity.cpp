// nightcity: the town of map 10, where the police hunt the bike at night. A 500 m square on a
// 100 m street grid of its own: the ride starts at the crossing (10, 263) on the west side,
// heading north-east across an open paved square, and the police base stands 300 m east down
// the same street at the crossing (310, 263), so the hunt is on at once. The blocks are dark
// offices and flats with lit street lamps along every kerb.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "content/generators/content_json.h"
#include "content/generators/town_buildings.h"
#include "content/generators/town_generator.h"
#include "content/generators/town_grid.h"

namespace kaasu {

using namespace town;

namespace {

constexpr float wallHeight = 8.0f;      // metres
constexpr float lampSpacing = 22.0f;    // metres: closer than by day, the lamps light the way
constexpr float carShare = 0.2f;        // of the kerbside parking filled
constexpr float groundMargin = 10.0f;   // metres of the town's ground past the walls
// The square north-east of the start, open so the ride's first run is clear.
constexpr int squareI = 1;
constexpr int squareJ = 4;

StreetGrid nightcityGrid() {
    StreetGrid g;
    g.streetsX = {10.0f, 110.0f, 210.0f, 310.0f, 410.0f};
    g.streetsZ = {-37.0f, 63.0f, 163.0f, 263.0f, 363.0f};
    g.boundsX = {-40.0f, 460.0f};
    g.boundsZ = {-87.0f, 413.0f};
    g.roadWidth = 12.0f;
    g.pavement = 3.0f;
    g.kerb = 0.12f;
    g.surfaceY = 0.0f;
    g.squares = {g.cell(squareI, squareJ)};
    return g;
}

std::string cellName(int i, int j) { return "block " + std::to_string(i) + " " + std::to_string(j); }

json nightBlock(const StreetGrid& g, int i, int j, eng::Random& rng) {
    const Area cell = g.cell(i, j);
    const int sides = g.streetSides(i, j);
    Piece block(cellName(i, j), {cell.x.mid(), g.surfaceY, cell.z.mid()});
    pavementSlab(block, g, cell);
    cellLamps(block, g, cell, sides, lampSpacing);
    const float p = g.pavement;
    const Area plot = cell.inset(sides & sideMinX ? p : 0.0f, sides & sideMaxX ? p : 0.0f, sides & sideMinZ ? p : 0.0f,
                                 sides & sideMaxZ ? p : 0.0f);
    // Tall in the middle of the town, lower towards the walls.
    const int ring = std::min(std::min(i, g.cellsX() - 1 - i), std::min(j, g.cellsZ() - 1 - j));
    const int minFloors = ring >= 2 ? 6 : 3;
    const int maxFloors = ring >= 2 ? 16 : 8;
    const float base = g.surfaceY + g.kerb;
    const BlockStyle style = blockStyle("townwall", 3, "townroof", rng);
    for (const Lot& lot : splitPlot(plot, sides, {28.0f, 5.0f, 0.35f}, rng)) {
        if (lot.inner && rng.value() < 0.6f) {
            const int trees = rng.range(1, 3);
            for (int k = 0; k < trees; ++k) {
                const float tx = rng.range(lot.area.x.lo + 3.0f, lot.area.x.hi - 3.0f);
                const float tz = rng.range(lot.area.z.lo + 3.0f, lot.area.z.hi - 3.0f);
                tree(block, {tx, base, tz}, rng.range(3.5f, 5.0f), style.leaves);
            }
            continue;
        }
        cityBuilding(block, lot, base, rng.range(minFloors, maxFloors + 1), style, rng);
    }
    return block.toJson();
}

}  // namespace

json nightcityJson(const json& params) {
    eng::Random rng(params.value("seed", 10u));
    const StreetGrid g = nightcityGrid();
    std::vector<json> children;
    children.push_back(groundObject(g, groundMargin));
    children.push_back(boundaryObject(g, wallHeight));
    children.push_back(streetEndBarriers(g));
    for (json& m : markingObjects(g)) children.push_back(std::move(m));
    for (int i = 0; i < g.cellsX(); ++i)
        for (int j = 0; j < g.cellsZ(); ++j)
            if (i != squareI || j != squareJ) children.push_back(nightBlock(g, i, j, rng));
    // The square is the ground's paving, lit round its edge.
    const Area square = g.cell(squareI, squareJ);
    Piece lamps("square lamps", {square.x.mid(), g.surfaceY, square.z.mid()});
    cellLamps(lamps, g, square, g.streetSides(squareI, squareJ), lampSpacing);
    children.push_back(lamps.toJson());
    for (json& c : parkedCarObjects(g, carShare, rng)) children.push_back(std::move(c));
    json root = content::object("nightcity", {0, 0, 0});
    root["children"] = std::move(children);
    // The streets' navigation mesh, for the police.
    content::addComponent(root, "NavMeshSurface", json::object());
    return root;
}

eng::GameObject& generateNightcity(eng::World& templates, const json& params, const std::string& name) {
    return loadTown(templates, nightcityJson(params), name);
}

}  // namespace kaasu
