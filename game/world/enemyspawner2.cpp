/*
 * Registers the empty component by name, without fields or operations.
 */
#include "game/world/enemyspawner2.h"

#include "engine/core/registry.h"

namespace kaasu {

void registerenemyspawner2() { eng::Registry::instance().component<enemyspawner2>("enemyspawner2"); }

}  // namespace kaasu
