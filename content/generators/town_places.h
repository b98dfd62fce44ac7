#pragma once
// Open places of the towns: paved squares flush with the road, parks with lawns, paths, trees
// and ponds, and stacks of loose crates.
#include <string>
#include <vector>

#include "content/generators/town_grid.h"

namespace kaasu::town {

// A straight stretch on the ground, from (x0, z0) to (x1, z1), in the town's space.
struct Line {
    float x0 = 0.0f;
    float z0 = 0.0f;
    float x1 = 0.0f;
    float z1 = 0.0f;
    float width = 4.0f;   // metres
    // Metres from (x, z) to the nearest point of the line's centre.
    float distance(float x, float z) const;
};

struct SquarePlan {
    float tile = 11.0f;             // metres between the paving joints
    Vec emblemAt{0, 0, 0};          // the middle of the round emblem in the paving (x, z)
    float emblemRadius = 7.0f;      // metres; 0: none
    float lampSpacing = 22.0f;      // metres along the edges
    int treeSides = 0;              // Side bits: edges lined with trees in planters
    float treeSpacing = 16.0f;      // metres between them
    std::vector<Line> keepClear;    // lines no furniture stands near (rides out of a spawn)
};
// The furniture of a square (lamps, benches, corner trees) and the joints of its paving; its
// surface is the town's ground.
json square(const std::string& name, const StreetGrid& grid, const Area& area, const SquarePlan& plan, eng::Random& rng);

struct ParkPlan {
    std::vector<Line> paths;        // paved paths over the lawn, tagged "Street"
    float pondRadiusX = 0.0f;       // metres; 0: no pond
    float pondRadiusZ = 0.0f;
    float treeSpacing = 9.0f;       // metres between trees, about
    int benches = 6;
};
// A park on a cell: pavement round it, a "Grass" lawn, paths, trees, benches and a pond.
json park(const std::string& name, const StreetGrid& grid, const Area& cell, const ParkPlan& plan, eng::Random& rng);

// A pyramid of six crates standing on `base`, its rows along `yaw`.
std::vector<json> crateStack(const std::string& name, const Vec& base, float yaw);

}  // namespace kaasu::town
