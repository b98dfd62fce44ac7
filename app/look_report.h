#pragma once
// The report's "look" field in the riding scenes: the saved look on the ride bike. {"paidparts",
// "sockets": socket name -> active child index, "colours": group -> [r, g, b, a], "materials":
// {"body": material names on the "body" objects, "chassis333": its slots' names}, "neon" and
// "front": active children of "neonvalot" and "etuvalot", "front_light": lamp 4's light
// intensity, "skidmarks": wheel colliders with skid marks, "camshaft"}. Scenes without the ride
// set-up add none.
#include <nlohmann/json.hpp>

namespace eng {
class World;
}

namespace kaasu {

void addLookReport();

// The field itself, for tests; null where the scene has no "bikespawn".
nlohmann::json lookJson(eng::World& world);

}  // namespace kaasu
