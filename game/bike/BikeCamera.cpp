#include "game/bike/BikeCamera.h"

#include "engine/core/registry.h"

namespace kaasu {

void registerBikeCamera() { eng::Registry::instance().component<BikeCamera>("BikeCamera").field("ready", &BikeCamera::ready); }

}  // namespace kaasu
