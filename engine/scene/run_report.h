#pragma once
// The headless run report: one JSON object printed at the end of a run. Engine and game parts
// add their own sections ("distance", "coins", "events" ...) through registered writers.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"

namespace eng {

class RunReport {
public:
    using Writer = std::function<void(World& world, nlohmann::json& report)>;
    static void addWriter(std::string name, Writer writer);
    static nlohmann::json build(World& world);

private:
    static std::vector<std::pair<std::string, Writer>>& writers();
};

}  // namespace eng
