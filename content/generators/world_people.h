#pragma once
// The people and animals of the riding maps, and what they leave when knocked over.
//
// The resource generator "walker" (params {"kind": K}) builds the walker of one class, tagged
// "seisoja", with its rig and animation and its ragdoll template: "kavelija" (a pedestrian who
// stands and waves), "kissakavelija" (a walking cat), "polkija" (a cyclist on a bicycle,
// pedalling), "seisovakissa" (a standing cat), "seisovapossu" (a standing pig, params "fast" for
// its `randomsika`). The generator "walkerragdoll" (params {"kind": K}) builds the ragdolls:
// "kavelija" and "polkija" on the humanoid rig with six jointed bones at 0/1 ... 0/1/2 (the
// cyclist's bicycle frame and wheels at children 2 to 4), "kissa" and "possu" one body each;
// every body starts without gravity. "pigherd" is the farmyard's herd of standing pigs.
//
// The towns place walkers with peoplePlacements: JSON instances of those resources.
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace kaasu {

// One walker on a map: a resource instance at (x, y, z) facing `yaw` degrees.
nlohmann::json walkerAt(const std::string& kind, float x, float y, float z, float yaw);

// A farmyard for a track: a fenced yard round "pigplace" with a shed, the herd's keeper
// "farmyard" (`sikalaan`, its herd "pigherd") and a trigger "farmgate" across the track at
// `gate` whose scene event calls `hitnow` when the bike first rides through.
nlohmann::json farmyardJson(const std::array<float, 3>& yard, const std::array<float, 3>& gate, float gateWidth);
// Whether (x, z) of the track's space falls inside the yard round `yard` (trees keep out).
bool inFarmyard(const std::array<float, 3>& yard, float x, float z);

eng::GameObject& generateWalker(eng::World& templates, const nlohmann::json& params, const std::string& name);
eng::GameObject& generateWalkerRagdoll(eng::World& templates, const nlohmann::json& params, const std::string& name);
eng::GameObject& generatePigHerd(eng::World& templates, const nlohmann::json& params, const std::string& name);

void registerPeopleGenerators();

}  // namespace kaasu
