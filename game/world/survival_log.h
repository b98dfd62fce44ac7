#pragma once
// What the survival chase did, for the run report's "world" section ("survival"): the chasers
// that broke up and every touch of the rider, with the step and the survival clock then. The
// released count and the record are read from the mode and the preferences at the end.
#include <cstdint>
#include <vector>

#include "engine/core/world_system.h"

namespace eng {
class World;
}

namespace kaasu {

class SurvivalLog : public eng::WorldSystem {
public:
    struct Catch {
        std::int64_t step = 0;
        float time = 0.0f;   // the survival clock, seconds
    };

    explicit SurvivalLog(eng::World&) { catches_.reserve(64); }

    void caught(std::int64_t step, float time) { catches_.push_back({step, time}); }
    void wrecked() { ++wrecked_; }

    const std::vector<Catch>& catches() const { return catches_; }
    int wreckedCount() const { return wrecked_; }

private:
    std::vector<Catch> catches_;
    int wrecked_ = 0;
};

// Adds "survival" to the run report's "world" section on a map with the survival mode.
void registerSurvivalReport();

}  // namespace kaasu
