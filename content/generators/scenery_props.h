#pragma once
// The moving and breakable scenery of the stunt park (map 0) and the new city (map 1): market
// stalls and an oil-barrel rack that collapse when the bike rides up to them, a crane that drops
// its load, tipping plates, random groups of parked cars, street props and motorbikes that
// follow the graphics level, the park's little town (shown on map 0 only), a mill wheel, a wind
// pump, a wind turbine, chimney smoke, blinking flares and spinning signs.
//
// Positions are in the set's own space: the park's course frame, the city's town space.
#include <vector>

#include <nlohmann/json.hpp>

namespace kaasu::props {

// Objects for the stunt park's course (its ground at y 0, the main line along +z).
std::vector<nlohmann::json> parkScenery();
// Objects for the new city (its plaza round the origin, the pond park and the diagonal park).
std::vector<nlohmann::json> newcityScenery();

}  // namespace kaasu::props
