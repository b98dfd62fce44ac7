#pragma once
// The report's "menu" field in the riding scenes: {"shown": the in-ride menu "gamemenu" stands at
// its local origin, "message": the finished-level text of its child 3 while that child is
// active (else ""), "button": the text of "menurestarttext"}. Scenes without the menu add none.
#include <nlohmann/json.hpp>

namespace eng {
class World;
}

namespace kaasu {

void addMenuReport();

// The field itself, for tests; null where the scene has no in-ride menu.
nlohmann::json menuJson(eng::World& world);

}  // namespace kaasu
