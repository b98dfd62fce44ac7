#pragma once
// Traffic signals of the towns' crossings: a pole with one or two lamp heads whose red, yellow
// and green lamps are material slots 2, 3 and 4, with point lights "LightRed1" ... "LightGreen2"
// on the lamps, driven by `TrafficLightsEU`.
#include <vector>

#include <nlohmann/json.hpp>

#include "content/generators/town_grid.h"
#include "engine/core/math.h"

namespace kaasu::town {

struct SignalSettings {
    int direction = 0;          // 0: shows direction 1's lamps, 1: direction 2's
    bool doubleHead = false;    // a second head on the back of the pole
    bool realLights = false;    // point lights on the lamps (the renderer lights only a few)
    bool outOfOrder = false;    // blinks yellow
    bool active = true;         // false: dark
};

// One signal at `base` on the ground for the traffic heading along `yaw` (degrees): its lamps
// face that traffic as it comes.
nlohmann::json signalObject(const std::string& name, eng::Vec3 base, float yaw, const SignalSettings& s);

// A pair at each of the given crossings of `grid` (x and z of its streets): a direction-1
// signal for the traffic along z, a direction-2 one for the traffic along x, on two corners.
// `settings(k, direction)` picks each signal's settings, k counting the crossings.
std::vector<nlohmann::json> crossingSignals(const StreetGrid& grid, const std::vector<std::pair<float, float>>& crossings,
                                            SignalSettings (*settings)(int crossing, int direction));

}  // namespace kaasu::town
