/*
 * Registers the component by name with one operation, whose body is empty.
 */
#include "game/garage/selectvisor.h"

#include "engine/core/registry.h"

namespace kaasu {

void registerselectvisor() {
    eng::Registry::instance().component<selectvisor>("selectvisor").operation("selectvisornow", &selectvisor::selectvisornow);
}

}  // namespace kaasu
