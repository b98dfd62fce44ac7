#pragma once
// The small objectives placed on the open maps: breakable crates ("crate1", "crate2", ... tagged
// "crate", a trigger volume only, so the bike smashes through) and the numbered hidden helmets
// ("hiddenitem{n}", tagged "hiddenitem"). Positions are in the coordinates of the set or town
// that holds them, on the ground there.
#include <array>
#include <string>

#include <nlohmann/json.hpp>

namespace kaasu::objectives {

using Point = std::array<float, 3>;

// A crate standing on the ground at `base`, turned by `yaw` degrees.
nlohmann::json crate(int number, const Point& base, float yaw = 0.0f);
// Hidden item `number` floating over the ground at `base`.
nlohmann::json hiddenItem(int number, const Point& base);

}  // namespace kaasu::objectives
