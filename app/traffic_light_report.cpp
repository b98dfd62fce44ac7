/*
 * Registers a report writer that walks the world's objects when it runs and lists each active one
 * carrying the signal component, with its mode and lamp states.
 */
#include "app/traffic_light_report.h"

#include "engine/core/world.h"
#include "engine/scene/run_report.h"
#include "game/world/TrafficLightsEU.h"

namespace kaasu {

void addTrafficLightReport() {
    eng::RunReport::addWriter("traffic_lights", [](eng::World& w, nlohmann::json& r) {
        nlohmann::json lights = nlohmann::json::array();
        for (const auto& o : w.objects()) {
            if (!o || !o->activeInHierarchy()) continue;
            const auto* signal = o->tryComponent<TrafficLightsEU>();
            if (!signal) continue;
            nlohmann::json lamps = nlohmann::json::array();
            // Lamp states are worked out from mode and direction by the game's own lit(), in lamp
            // index order 0 to 2.
            for (int lamp = 0; lamp < 3; ++lamp)
                lamps.push_back(TrafficLightsEU::lit(signal->traffic_lights_mode, signal->crossway_direction, lamp));
            // Direction is reported counting from 1, so a stored 0 appears as 1.
            lights.push_back({{"name", o->name()},
                              {"direction", signal->crossway_direction + 1},
                              {"mode", signal->traffic_lights_mode},
                              {"lamps", lamps}});
        }
        // Sets only this key inside "world", leaving its other keys alone; with no signals it is
        // an empty array.
        r["world"]["traffic_lights"] = std::move(lights);
    });
}

}  // namespace kaasu
