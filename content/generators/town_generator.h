#pragma once
// The town resources. Each is content JSON built from a seed (same seed, same town) and loaded
// into the template world by its resource generator.
//
//   "newcity"  (map 1, placed at the world origin): a 600 m square city on a 100 m street grid,
//              a paved plaza with ramps around the origin, parks, tall blocks, walls at the edge.
//   "nightcity" (map 10, at the world origin): a 500 m square town on a 100 m grid at night, the
//              ride's start at the crossing (10, 263) and the police base at (310, 263).
//   "pelicity" (map 13 and the challenge levels): an old town of narrow streets with two squares
//              that hold the world origin for both placements, its surface at local y -1.
#include <array>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class GameObject;
class Image;
class World;
}  // namespace eng

namespace kaasu {

// Where the game places pelicity (see bikespawn): its squares are laid out around the world
// origin of both placements.
inline constexpr std::array<float, 3> pelicityAtMap13{331.0f, 1.0f, 87.0f};
inline constexpr std::array<float, 3> pelicityAtLevels{312.5f, 1.0f, 586.3f};

// The town goal "maali" of map 1 (tag "maali"): a beacon with a trigger volume at the far corner
// of the park that the spawn's way out runs through.
inline constexpr std::array<float, 3> newcityGoalAt{150.0f, 0.0f, 150.0f};

// The map of newcity seen from above for the ride's minimap, `pixels` square. It covers world x
// and z from -newcityMapHalf to +newcityMapHalf; its horizontal axis runs along world -z and its
// vertical axis along world x (the minimap's axes), so the picture's right edge is the town's
// -z side and its top edge the +x side.
inline constexpr float newcityMapHalf = 320.0f;   // metres
eng::Image newcityMapImage(int pixels = 256);

// params: {"seed": N}
nlohmann::json newcityJson(const nlohmann::json& params);
nlohmann::json pelicityJson(const nlohmann::json& params);
nlohmann::json nightcityJson(const nlohmann::json& params);

eng::GameObject& generateNewcity(eng::World& templates, const nlohmann::json& params, const std::string& name);
eng::GameObject& generateNightcity(eng::World& templates, const nlohmann::json& params, const std::string& name);
eng::GameObject& generatePelicity(eng::World& templates, const nlohmann::json& params, const std::string& name);

}  // namespace kaasu
