#pragma once
// The objectives of the two towns: crates and hidden helmets, the new city's roaming goal with
// its target spots, and its market block that wakes when the bike rides in ("cityparent1").
#include <vector>

#include "content/generators/town_grid.h"
#include "content/generators/town_kit.h"

namespace kaasu {

// Hidden items 1 to 8, six crates, the goal's eleven spots ("maalipaikka1" ...) and the market
// block, for the new city's grid.
std::vector<town::json> newcityObjectives(const town::StreetGrid& g, eng::Random& rng);
// The `citymaali` component of the goal "maali": its spots by path inside the town "newcity".
town::json newcityGoalComponent();
// The cell the market block takes; the town leaves it empty for it.
constexpr int newcityMarketI = 2;
constexpr int newcityMarketJ = 3;

// Hidden items 9 to 12 and three crates, on the old town's squares and in its parks.
std::vector<town::json> pelicityObjectives(const town::StreetGrid& g, int pondI, int pondJ, int parkI, int parkJ);

}  // namespace kaasu
