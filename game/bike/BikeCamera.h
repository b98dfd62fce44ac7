#pragma once
// BikeCamera: the ride camera on "Main Camera". It binds to each spawned bike when told by the
// message "findparts2"; `ready` is 1 once bound. (The views, dashboard and control handlers
// arrive with the camera's own work.)
#include "engine/core/component.h"

namespace kaasu {

class BikeCamera : public eng::Component {
public:
    int ready = 0;   // 1 once bound to the current bike; the ride set-up writes 0 before every spawn
};

void registerBikeCamera();

}  // namespace kaasu
