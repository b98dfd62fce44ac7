#pragma once
// The rider's head gear, built onto a head holder: the four helmet models as children 0 to 3
// (model 1 shown, the others switched off) and, for the ride, a bare head with hair as child 4.
// Each model holds one object "helmet" whose renderer has two material slots, the shell's colour
// then the visor; the bare head holds an unpainted "helmet" (the hair), so whatever looks for the
// rider's head by that name finds it with or without a helmet.
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class GameObject;
class Transform;
class World;
}  // namespace eng

namespace kaasu {

void addHelmetModels(eng::World& world, eng::Transform& holder);
void addBareHead(eng::World& world, eng::Transform& holder);

// The resource generator "garagerider": a rider standing in riding gear whose head carries the
// holder "player1" with the four models, over short hair.
eng::GameObject& generateGarageRider(eng::World& templates, const nlohmann::json& params, const std::string& name);

}  // namespace kaasu
