#pragma once
// The way-point traffic of the new city: three closed routes in the right-hand lanes of its
// streets ("carpointa1".."25", "carpointb1".."17", "carpointc1".."17"), cars placed along them
// and three spawn triggers (tag "enemyspawner") that start more cars on them. The routes keep off
// the plaza and the junction at (50, 50) that the ride's way out crosses.
#include <nlohmann/json.hpp>

#include "content/generators/town_grid.h"

namespace kaasu::town {

// One object "traffic" holding the way points, the placed cars and the spawn triggers.
nlohmann::json newcityTraffic(const StreetGrid& grid);

}  // namespace kaasu::town
