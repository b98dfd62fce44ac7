/*
 * Stops scaled game time as soon as the component starts, through the world's time scale.
 */
#include "game/ride/stopall.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace kaasu {

void stopall::start() { world().time().timeScale = 0.0f; }

void registerstopall() { eng::Registry::instance().component<stopall>("stopall"); }

}  // namespace kaasu
