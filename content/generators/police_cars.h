#pragma once
// The police cars and the explosion effect.
//
// The resource generator "policecar" (params {"role": "policecar" | "policecarnight", "kind":
// "sedan" | "hatch" | "van", "livery": 0..3, "speed": m/s}) builds a police car on the
// navigation mesh: the model in child 0 (its body at child 0, the wheels at children 1 to 4
// turning about their local z, the light bar's red and blue halves at children 5 and 6), the
// role's component, a navigation agent with car settings and a looped siren, silent until the
// car sets its volume. The agent's radius plus the bike obstacle's (about 1) and its stopping
// distance stay below 2, so a car closing in comes within the catch distances.
//
// The generator "explosion" builds the short burst of fire and smoke with its `explosion`.
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace kaasu {

// The police model as JSON children of a car's child 0 (see above).
nlohmann::json policeModel(const std::string& kind, int livery);

eng::GameObject& generatePoliceCar(eng::World& templates, const nlohmann::json& params, const std::string& name);
eng::GameObject& generateExplosion(eng::World& templates, const nlohmann::json& params, const std::string& name);

void registerPoliceGenerators();

}  // namespace kaasu
