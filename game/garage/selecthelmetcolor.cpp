/*
 * Makes the marker component and its empty operation known to the registry by name.
 */
#include "game/garage/selecthelmetcolor.h"

#include "engine/core/registry.h"

namespace kaasu {

void registerselecthelmetcolor() {
    eng::Registry::instance()
        .component<selecthelmetcolor>("selecthelmetcolor")
        .operation("selecthelmetnow", &selecthelmetcolor::selecthelmetnow);
}

}  // namespace kaasu
