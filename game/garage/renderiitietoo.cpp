/*
 * Makes the marker component and its one empty operation known to the registry by name.
 */
#include "game/garage/renderiitietoo.h"

#include "engine/core/registry.h"

namespace kaasu {

void registerrenderiitietoo() {
    eng::Registry::instance()
        .component<renderiitietoo>("renderiitietoo")
        .operation("checkmenow", &renderiitietoo::checkmenow);
}

}  // namespace kaasu
