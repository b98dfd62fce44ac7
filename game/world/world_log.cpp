/*
 * Collects knock-overs, the passenger's throw and the herd count while a world runs, and turns
 * them into JSON when the run report calls the registered writer. Recording a knock-over hands out
 * an index, and the ragdoll's later removal uses it to complete the same record.
 */
#include "game/world/world_log.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/scene/run_report.h"

namespace kaasu {

std::int64_t WorldLog::stepNow(const eng::World& world) {
    const eng::Time& t = world.time();
    // A step in progress is not yet in stepCount: with 41 counted, a call inside the next step
    // gives 42, and a call between steps gives 41.
    return t.stepCount + (t.inFixedStep ? 1 : 0);
}

int WorldLog::knockedOver(std::int64_t step, std::string walkerClass) {
    knockovers_.push_back({step, std::move(walkerClass), -1});
    // Records are appended and never erased, so the index stays right even when the vector grows.
    // The first one is 0.
    return static_cast<int>(knockovers_.size()) - 1;
}

void WorldLog::ragdollRemoved(int knockover, std::int64_t step) {
    // An index outside the list, such as -1, is ignored; a repeated call overwrites the earlier
    // step.
    if (knockover >= 0 && knockover < static_cast<int>(knockovers_.size()))
        knockovers_[static_cast<std::size_t>(knockover)].ragdollRemovedStep = step;
}

void registerWorldReport() {
    eng::RunReport::addWriter("world", [](eng::World& w, nlohmann::json& r) {
        // Without a log the section still gets its keys: an empty array, an empty object and 0.
        const WorldLog* log = w.trySystem<WorldLog>();
        nlohmann::json knockovers = nlohmann::json::array();
        nlohmann::json passenger = nlohmann::json::object();
        int herds = 0;
        if (log) {
            for (const WorldLog::Knockover& k : log->knockovers()) {
                nlohmann::json e{{"step", k.step}, {"class", k.walkerClass}};
                // A ragdoll still lying there is written as null with its key present, whereas the
                // passenger's unset steps leave their keys out.
                e["ragdoll_removed_step"] = k.ragdollRemovedStep >= 0 ? nlohmann::json(k.ragdollRemovedStep) : nlohmann::json();
                knockovers.push_back(std::move(e));
            }
            const WorldLog::Passenger& p = log->passenger();
            if (p.thrownStep >= 0) passenger["thrown_step"] = p.thrownStep;
            if (p.removedStep >= 0) passenger["removed_step"] = p.removedStep;
            herds = log->herds();
        }
        // Other world pieces (the traffic signals, the traffic) add their own keys to the section.
        nlohmann::json& world = r["world"];
        world["knockovers"] = std::move(knockovers);
        world["passenger"] = std::move(passenger);
        world["herds"] = herds;
    });
}

}  // namespace kaasu
