/*
 * Hides a panel by position alone: close sets its local x to 9990 and leaves its active state as
 * it was.
 */
#include "game/modes/closepanel.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"

namespace kaasu {

namespace {
const eng::Vec3 parked{9990.0f, 0.0f, 0.0f};
}

void closepanel::close() { transform().setLocalPosition(parked); }

void registerclosepanel() {
    eng::Registry::instance().component<closepanel>("closepanel").operation("close", &closepanel::close);
}

}  // namespace kaasu
