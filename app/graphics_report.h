#pragma once
// The report's "graphics" field in the riding scenes: the graphics level as applied. {"level":
// `shadowison`, "text" of "graphicstext", "far_clip" of "Main Camera", "shadows" ("none",
// "hard", "soft") and "shadow_resolution" of the sun, "sun_intensity", "sun_extra" (its fill
// light), "spawn_light", "brake_light" (whether those lights are on), "bike_shadow": the bike
// controller's `shadow`}. Scenes without the level switcher add none.
#include <nlohmann/json.hpp>

namespace eng {
class World;
}

namespace kaasu {

void addGraphicsReport();

// The field itself, for tests; null where the scene has no `shadowsettings`.
nlohmann::json graphicsJson(eng::World& world);

}  // namespace kaasu
