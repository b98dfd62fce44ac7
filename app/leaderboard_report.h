#pragma once
// The report's "leaderboard" field in the garage: {"own": the player's own line ("mydailyscore"),
// "rows": the board's non-empty row texts in order, "loading": how many loading indicators are
// up}. Scenes without the board panel add none.
#include <nlohmann/json.hpp>

namespace eng {
class World;
}

namespace kaasu {

void addLeaderboardReport();

// The field itself, for tests; null where the scene has no board panel.
nlohmann::json leaderboardJson(eng::World& world);

}  // namespace kaasu
