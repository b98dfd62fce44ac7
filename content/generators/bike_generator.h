#pragma once
// Builds a bike model from its row of the bike table: the root "mopo" with its rigid body and
// controller, visual wheels on axles, body, handlebar with grips, rider, exhaust fire, engine
// sounds, brake light, odometer and camera points.
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace kaasu {

struct BikeRow;

// Metres by which the wheel mounts sit higher than the wheels' resting place (the long travel of
// bikes 12 and up, taken up by the suspension once the bike stands on its wheels).
float suspensionLift(const BikeRow& row);
// The model as content JSON (the loader's object format).
nlohmann::json bikeModelJson(const BikeRow& row);
// Throws ContentError for settings the drivetrain cannot run with (steer limit, rpm range, gears).
void validateBikeSetting(const nlohmann::json& setting, const std::string& where);
// The resource generator "bike": params {"number": N}.
eng::GameObject& generateBike(eng::World& templates, const nlohmann::json& params, const std::string& name);

}  // namespace kaasu
