/*
 * Spins the car's wheels by a fixed angle in each physics step, whatever its movement.
 */
#include "game/world/animcarnew.h"

#include "engine/core/registry.h"
#include "game/world/car_parts.h"

namespace kaasu {

void animcarnew::fixedUpdate() { spinWheels(transform(), eng::Vec3(1, 0, 0), 5.0f); }

void registeranimcarnew() { eng::Registry::instance().component<animcarnew>("animcarnew"); }

}  // namespace kaasu
