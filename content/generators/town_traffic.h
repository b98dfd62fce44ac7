#pragma once
// The way-point traffic of the new city: three closed routes in the right-hand lanes of its
// streets ("carpointa1".."25", "carpointb1".."17", "carpointc1".."17"), cars placed along them
// and three spawn triggers (tag "enemyspawner") that start more cars on them. The routes keep off
// the plaza, the junction at (50, 50) that the ride's way out crosses and the avenue of the lane
// cars.
#include <nlohmann/json.hpp>

#include "content/generators/town_grid.h"

namespace kaasu::town {

struct CountryPlaces;

// One object "traffic" holding the way points, the placed cars, the spawn triggers, the lane
// cars of the avenue at `avenueZ` (out through the gates onto the country road) and the
// decorative cars at the country road's `places`.
nlohmann::json newcityTraffic(const StreetGrid& grid, const CountryPlaces& places, float avenueZ);

}  // namespace kaasu::town
