#pragma once
// The country road of newcity: its gate street carried on through both x walls, straight out
// between grass verges and fences to a tunnel in a hill at each end, long enough for the lane
// traffic that is recycled 350 m ahead of the bike. Beside the east road a car park (with a show
// car's plinth), beside the west road a lay-by where a row of cars is placed ("carplace").
#include <vector>

#include <nlohmann/json.hpp>

#include "content/generators/town_grid.h"

namespace kaasu::town {

struct CountryRoadPlan {
    float z = 0.0f;            // the gate street's centre line
    float from = 0.0f;         // metres from the town's middle where the road pieces start
    float tunnelAt = 1200.0f;  // metres from the town's middle to the tunnel portals
    float hillDepth = 300.0f;  // metres the road runs on inside the hill
    float stopIn = 40.0f;      // metres into the tunnel to the wall that ends the ride
    unsigned seed = 1;
};

// Where things beside the road stand, for the traffic that uses them (town space).
struct CountryPlaces {
    Vec carParkMiddle;   // middle of the east car park's drive loop
    Vec showCar;         // top of the show car's plinth
    Vec layBy;           // "carplace", the west lay-by
    float triggerX;      // where the west road's trigger for the lay-by's cars stands
};
CountryPlaces countryPlaces(const StreetGrid& grid, const CountryRoadPlan& plan);

// The road, verge and side pieces of both ends, and the car park.
std::vector<nlohmann::json> countryRoads(const StreetGrid& grid, const CountryRoadPlan& plan);

}  // namespace kaasu::town
