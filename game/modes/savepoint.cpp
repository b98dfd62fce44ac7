/*
 * Registers the savepoint marker by name, with no fields or operations.
 */
#include "game/modes/savepoint.h"

#include "engine/core/registry.h"

namespace kaasu {

void registersavepoint() { eng::Registry::instance().component<savepoint>("savepoint"); }

}  // namespace kaasu
