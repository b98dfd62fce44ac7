#pragma once
// What the traffic did, for the run report's "world" section ("traffic"): every way-point car
// seen (removed ones included) with its route, its way point and the points it passed, each lane
// car's recycles, the close passes told to the bike and the cars spawned. One per world, as a
// world system; records are reserved up front so the per-step paths do not allocate.
#include <string>
#include <vector>

#include "engine/core/world_system.h"

namespace eng {
class World;
}

namespace kaasu {

class TrafficLog : public eng::WorldSystem {
public:
    struct WayPointCar {
        int autoluku = 0;
        int monesko = 0;
        int pointsPassed = 0;
    };
    struct LaneCar {
        const char* carClass = "";
        int recycled = 0;
    };

    explicit TrafficLog(eng::World&) {
        wayPointCars_.reserve(64);
        laneCars_.reserve(32);
    }

    int wayPointCar(int autoluku, int monesko);
    void wayPointReached(int car, int monesko);
    int laneCar(const char* carClass);
    void laneCarRecycled(int car);
    void closePass() { ++closePasses_; }
    void carSpawned() { ++spawned_; }

    const std::vector<WayPointCar>& wayPointCars() const { return wayPointCars_; }
    const std::vector<LaneCar>& laneCars() const { return laneCars_; }
    int closePasses() const { return closePasses_; }
    int spawned() const { return spawned_; }

private:
    std::vector<WayPointCar> wayPointCars_;
    std::vector<LaneCar> laneCars_;
    int closePasses_ = 0;
    int spawned_ = 0;
};

// Adds "traffic" to the run report's "world" section (after the section's own writer).
void registerTrafficReport();

}  // namespace kaasu
