#pragma once
// The traffic cars of the riding maps. The resource generator "trafficcar" (params {"kind": K,
// "paint": [r, g, b]}) builds a way-point car: child 0 its body, children 1 to 4 its wheels
// (each turning about its local z, the axle), a `normalcar` and a navigation agent with car
// settings. Kinds: "sedan", "hatch", "van".
#include <array>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace kaasu {

// The body and four wheels of a car of `kind` (names a content error otherwise), as JSON
// children: the body first, then the wheels front left, front right, rear left, rear right.
nlohmann::json carModel(const std::string& kind, const std::array<float, 3>& paint);

eng::GameObject& generateTrafficCar(eng::World& templates, const nlohmann::json& params, const std::string& name);

void registerTrafficGenerators();

}  // namespace kaasu
