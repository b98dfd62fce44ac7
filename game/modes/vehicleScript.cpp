#include "game/modes/vehicleScript.h"

#include "engine/core/registry.h"

namespace kaasu {

void registervehicleScript() {
    eng::Registry::instance().component<vehicleScript>("vehicleScript").field("nameWP_GO", &vehicleScript::nameWP_GO);
}

}  // namespace kaasu
