#pragma once
// Buildings of the towns: a block's plot split into lots, city buildings (window ribbons, shop
// fronts, set-back towers, roof plant) and old-town houses (pastel walls, pilasters, gable
// roofs). Each building is one solid box collider per mass, its look merged into the block's mesh.
#include <vector>

#include "content/generators/town_grid.h"

namespace kaasu::town {

struct Lot {
    Area area;
    int sides = 0;        // plot edges (Side bits) the lot stands on that face a street
    bool inner = false;   // touches no edge of the plot: a courtyard unless built on
};

struct PlotSplit {
    float lotSize = 24.0f;       // metres: lots come out about this wide
    float alley = 4.0f;          // metres between lots where an alley runs through the plot
    float alleyChance = 0.3f;    // of each cut line between lots
};

// The paints one block's buildings choose from: a few of each family, so that a block draws
// with a handful of materials however many buildings it has.
struct BlockStyle {
    std::vector<std::string_view> walls;
    std::vector<std::string_view> roofs;
    std::vector<std::string_view> awnings;
    std::string_view leaves;   // of the block's yard and courtyard trees
};
// `walls` names of `wallFamily`, two of `roofFamily`, an awning and leaves, chosen at random.
BlockStyle blockStyle(std::string_view wallFamily, int walls, std::string_view roofFamily, eng::Random& rng);
std::string_view pick(const std::vector<std::string_view>& names, eng::Random& rng);

// Splits `plot` into a grid of lots. `streetSides` are the plot's edges that face streets.
std::vector<Lot> splitPlot(const Area& plot, int streetSides, const PlotSplit& split, eng::Random& rng);

// A city building of a tall shop floor and `floors` storeys over it on `lot`, standing on `baseY`.
void cityBuilding(Piece& block, const Lot& lot, float baseY, int floors, const BlockStyle& style, eng::Random& rng);
// An old-town house of `floors` floors on `lot`; `shops` gives its street sides shop fronts.
void townHouse(Piece& block, const Lot& lot, float baseY, int floors, bool shops, const BlockStyle& style,
               eng::Random& rng);

// A random name of a palette family.
std::string_view pick(std::string_view family, eng::Random& rng);

}  // namespace kaasu::town
