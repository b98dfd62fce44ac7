#pragma once
// vehicleScript: the traffic car of the endless road (map 12). The road generator creates each car
// on a new tile and names the lane it follows; the car steers along that lane's points.
#include <string>

#include "engine/core/component.h"

namespace kaasu {

class vehicleScript : public eng::Component {
public:
    std::string nameWP_GO;   // the lane the car follows: "laneR1" or "laneL1" (set by the generator)
};

void registervehicleScript();

}  // namespace kaasu
