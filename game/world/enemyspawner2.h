#pragma once
// enemyspawner2: an empty marker component. Its tag of the same name marks the police spawn
// triggers; the component itself does nothing.
#include "engine/core/component.h"

namespace kaasu {

class enemyspawner2 : public eng::Component {};

void registerenemyspawner2();

}  // namespace kaasu
