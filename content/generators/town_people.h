#pragma once
// The people and animals of a town: pedestrians on the pavements and squares near the spawn (a
// pedestrian that finds the bike 200 m away or more leaves for good, so they stand where the ride
// starts), cyclists in the lanes and cats along the pavements all over, standing cats and pigs
// in the parks and yards. Drawn from a random source of their own, so the town round them is the
// same with or without them.
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/generators/town_grid.h"

namespace kaasu::town {

struct PeoplePlan {
    float spawnX = 0.0f;          // town space: where rides start
    float spawnZ = 0.0f;
    float pedestrianRadius = 170.0f;   // metres from the spawn
    int pedestrians = 20;         // on pavements; a quarter of them on the squares
    int cyclists = 8;
    int walkingCats = 8;
    int standingCats = 6;
    int pigs = 5;
    std::vector<Area> yards;      // parks and yards for the standing animals
    std::vector<nlohmann::json> placed;   // walkers placed by hand (walkerAt)
    std::uint64_t seed = 1;
};

// One object "people" holding every walker.
nlohmann::json townPeople(const StreetGrid& grid, const PeoplePlan& plan);

}  // namespace kaasu::town
