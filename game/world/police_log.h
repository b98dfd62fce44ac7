#pragma once
// What the police did, for the run report's "world" section ("police"): the cars the spawn
// triggers made and the catches. A night car calls the crash in every frame it holds the rider,
// so a catch is one entry from its first frame, with the number of frames it went on for.
// Records are reserved up front so the per-frame paths do not allocate.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/world_system.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace kaasu {

class PoliceLog : public eng::WorldSystem {
public:
    struct Catch {
        std::int64_t step = 0;       // physics step of the first call
        std::int64_t lastStep = 0;   // of the latest call
        std::string by;              // the car's object name
        int calls = 1;
    };

    explicit PoliceLog(eng::World&) {
        catches_.reserve(32);
        spawned_.reserve(16);
    }

    void caught(std::int64_t step, const eng::GameObject& by);
    void spawned(const std::string& name) { spawned_.push_back(name); }

    const std::vector<Catch>& catches() const { return catches_; }
    const std::vector<std::string>& spawnedCars() const { return spawned_; }

private:
    std::vector<Catch> catches_;
    std::vector<std::string> spawned_;
};

// Adds "police" to the run report's "world" section.
void registerPoliceReport();

}  // namespace kaasu
