#pragma once
// The traffic cars of the riding maps. The resource generator "trafficcar" (params {"kind": K,
// "paint": [r, g, b], "role": R}) builds a car of kind "sedan", "hatch" or "van" for a role:
//   "normalcar" (the default)  a way-point car: child 0 its body, children 1 to 4 its wheels
//                              (turning about their local z), a `normalcar` and a navigation agent
//                              with car settings;
//   "car", "car2", "car2b"     a lane car driving along its own x axis (`car` forwards, the others
//                              backwards): child 0 the model turned that way, its children 1 to 4
//                              the wheels (turning about their local x);
//   "animcar"                  round an oval ("loop": [rx, rz], "speed": m/s) by its animator,
//                              children 1 to 4 its wheels (local x);
//   "animcarnew"               a show car whose wheels (children 1 to 4, local x) spin;
//   "parked"                   the model only.
// The generator "cargroup" (params {"count": N}) is a row of parked cars along local x.
#include <array>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace kaasu {

enum class WheelAxle { z, x };

// The body and four wheels of a car of `kind` (names a content error otherwise), nose along +z,
// as JSON children: the body first, then the wheels front left, front right, rear left, rear
// right, each with its axle along its local `axle`.
nlohmann::json carModel(const std::string& kind, const std::array<float, 3>& paint, WheelAxle axle = WheelAxle::z);
// Width, height and length of the lower body of a car of `kind` (child 0 of its model).
std::array<float, 3> carBodySize(const std::string& kind);

// An object `name` turned by `yaw` holding a car model (wheels on local x) as its children.
nlohmann::json carInHolder(const std::string& name, const std::string& kind, const std::array<float, 3>& paint,
                           float yaw);

eng::GameObject& generateTrafficCar(eng::World& templates, const nlohmann::json& params, const std::string& name);

void registerTrafficGenerators();

}  // namespace kaasu
