#pragma once
// The town resources. Each is content JSON built from a seed (same seed, same town) and loaded
// into the template world by its resource generator.
//
//   "newcity"  (map 1, placed at the world origin): a 600 m square city on a 100 m street grid,
//              a paved plaza with ramps around the origin, parks, tall blocks, walls at the edge.
//   "pelicity" (map 13 and the challenge levels): an old town of narrow streets with two squares
//              that hold the world origin for both placements, its surface at local y -1.
#include <array>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace kaasu {

// Where the game places pelicity (see bikespawn): its squares are laid out around the world
// origin of both placements.
inline constexpr std::array<float, 3> pelicityAtMap13{331.0f, 1.0f, 87.0f};
inline constexpr std::array<float, 3> pelicityAtLevels{312.5f, 1.0f, 586.3f};

// params: {"seed": N}
nlohmann::json newcityJson(const nlohmann::json& params);
nlohmann::json pelicityJson(const nlohmann::json& params);

eng::GameObject& generateNewcity(eng::World& templates, const nlohmann::json& params, const std::string& name);
eng::GameObject& generatePelicity(eng::World& templates, const nlohmann::json& params, const std::string& name);

}  // namespace kaasu
