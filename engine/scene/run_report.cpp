#include "engine/scene/run_report.h"

#include <cmath>

namespace eng {

std::vector<std::pair<std::string, RunReport::Writer>>& RunReport::writers() {
    static std::vector<std::pair<std::string, Writer>> w;
    return w;
}

void RunReport::addWriter(std::string name, Writer writer) {
    for (auto& [n, w] : writers())
        if (n == name) {
            w = std::move(writer);
            return;
        }
    writers().emplace_back(std::move(name), std::move(writer));
}

nlohmann::json RunReport::build(World& world) {
    nlohmann::json r;
    // Microsecond precision: the float frame times add up to a hair over whole seconds.
    r["seconds"] = std::round(world.time().time * 1e6) / 1e6;
    r["frames"] = world.time().frameCount;
    r["steps"] = world.time().stepCount;
    for (auto& [name, w] : writers()) w(world, r);
    return r;
}

}  // namespace eng
