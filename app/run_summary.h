#pragma once
// The report's fields about the whole run, whatever scene it ends in: "scene" and "scene_name",
// every saved preference ("prefs"), the UI texts on screen ("texts"), the immediate GUI's labels
// of the last drawn frame ("gui"), the renderer's draw calls per drawn frame ("draw_calls", 0 when
// nothing was drawn), the falls of the ride's rider ("crashes") and the objects counted by name
// ("counts", for --count).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class World;
}

namespace kaasu {

void addRunSummaryReport(std::vector<std::string> counts);

// The pieces, for tests.
nlohmann::json preferencesJson();
nlohmann::json screenTextsJson(eng::World& world);
nlohmann::json guiLabelsJson(eng::World& world);

}  // namespace kaasu
