#pragma once
// What happened to the people and animals of a world, for the run report's "world" section:
// every knock-over (the step, the walker's class and the step its ragdoll went), the thrown
// passenger and the pig herds placed. Lives beside the world's objects as one of its systems,
// so every world (a test's, a headless run's) keeps its own; records are reserved up front.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/world_system.h"

namespace eng {
class World;
}

namespace kaasu {

class WorldLog : public eng::WorldSystem {
public:
    struct Knockover {
        std::int64_t step = 0;
        std::string walkerClass;
        std::int64_t ragdollRemovedStep = -1;   // -1 while the ragdoll lies there
    };
    struct Passenger {
        std::int64_t thrownStep = -1;
        std::int64_t removedStep = -1;
    };

    explicit WorldLog(eng::World&) { knockovers_.reserve(64); }

    // The number of the physics step running now, or of the last one outside the steps.
    static std::int64_t stepNow(const eng::World& world);

    // The knock-over's index, for ragdollRemoved.
    int knockedOver(std::int64_t step, std::string walkerClass);
    void ragdollRemoved(int knockover, std::int64_t step);
    void passengerThrown(std::int64_t step) { passenger_.thrownStep = step; }
    void passengerRemoved(std::int64_t step) { passenger_.removedStep = step; }
    void herdPlaced() { ++herds_; }

    const std::vector<Knockover>& knockovers() const { return knockovers_; }
    const Passenger& passenger() const { return passenger_; }
    int herds() const { return herds_; }

private:
    std::vector<Knockover> knockovers_;
    Passenger passenger_;
    int herds_ = 0;
};

// Adds the "world" section to the run report.
void registerWorldReport();

}  // namespace kaasu
