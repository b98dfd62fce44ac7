#pragma once
// The bike table (content/bikes/bikes.json): one row per bike number, read once.
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kaasu {

struct BikeRow {
    int number = 0;
    std::string resource;          // model resource name, e.g. "mopo1skootteri"
    std::string name;              // shown on the card
    std::string kind;              // scooter, moped, sport, naked, cross, cruiser, quad
    int price = 0;
    std::array<int, 7> card{};     // base ratings: speed, acc, wheelie, grip, braking, turning, stability
    std::string engine;            // "small" or "big" engine sounds
    std::array<float, 3> color{};
    float mass = 150.0f;           // kg of the machine itself (the body mass adds the rider and ballast)
    float wheelbase = 1.4f;        // metres between the axles
    std::array<float, 2> wheelRadius{0.3f, 0.3f};   // front, rear
    nlohmann::json setting;        // BikeSetting values for the controller
};

// Throws ContentError naming the file and entry when the table is broken (a number outside its
// range included: bike_ranges.h).
const std::vector<BikeRow>& bikeTable();
std::vector<BikeRow> readBikeTable(const std::string& path);   // the same checks, for any file
const BikeRow& bikeRow(int number);   // throws MissingContent for a number outside the table

}  // namespace kaasu
