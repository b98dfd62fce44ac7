/*
 * Collects traffic counts during a ride and writes them into the run report. A car registers once
 * and gets an index, which it passes back with later events; the report writer reads the totals
 * through the log's accessors.
 */
#include "game/world/traffic_log.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/scene/run_report.h"

namespace kaasu {

int TrafficLog::wayPointCar(int autoluku, int monesko) {
    wayPointCars_.push_back({autoluku, monesko, 0});
    // The new record's index is the car's handle. It stays valid because records are only
    // appended: the first car gets 0, the second 1.
    return static_cast<int>(wayPointCars_.size()) - 1;
}

void TrafficLog::wayPointReached(int car, int monesko) {
    // An index outside the list, such as -1 for a car that never registered, is ignored.
    if (car < 0 || car >= static_cast<int>(wayPointCars_.size())) return;
    WayPointCar& c = wayPointCars_[static_cast<std::size_t>(car)];
    c.monesko = monesko;
    ++c.pointsPassed;
}

int TrafficLog::laneCar(const char* carClass) {
    laneCars_.push_back({carClass, 0});
    return static_cast<int>(laneCars_.size()) - 1;
}

void TrafficLog::laneCarRecycled(int car) {
    if (car >= 0 && car < static_cast<int>(laneCars_.size())) ++laneCars_[static_cast<std::size_t>(car)].recycled;
}

namespace {

// Route 0 is "a" and 2 is "b"; every other value, 1 included, is "c".
const char* routeName(int autoluku) { return autoluku == 0 ? "a" : autoluku == 2 ? "b" : "c"; }

}  // namespace

void registerTrafficReport() {
    eng::RunReport::addWriter("world traffic", [](eng::World& w, nlohmann::json& r) {
        nlohmann::json waypoint = nlohmann::json::array();
        nlohmann::json lane = nlohmann::json::array();
        int closePasses = 0;
        int spawned = 0;
        // Without a log the section is still written, with empty arrays and zero counts.
        if (const TrafficLog* log = w.trySystem<TrafficLog>()) {
            for (const TrafficLog::WayPointCar& c : log->wayPointCars())
                waypoint.push_back({{"route", routeName(c.autoluku)}, {"monesko", c.monesko}, {"points_passed", c.pointsPassed}});
            for (const TrafficLog::LaneCar& c : log->laneCars()) lane.push_back({{"class", c.carClass}, {"recycled", c.recycled}});
            closePasses = log->closePasses();
            spawned = log->spawned();
        }
        r["world"]["traffic"] = {{"waypoint", std::move(waypoint)},
                                 {"lane", std::move(lane)},
                                 {"close_passes", closePasses},
                                 {"spawned", spawned}};
    });
}

}  // namespace kaasu
