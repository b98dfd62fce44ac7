/*
 * Forwards a slider change to savetunes on "mopo33", looking the bike up at each call so that no
 * pointer to a replaced preview is kept.
 */
#include "game/garage/tuneslider.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/garage/rendertiedot.h"

namespace kaasu {

void tuneslider::valuechangee() { world().find("mopo33").component<rendertiedot>().savetunes(); }

void registertuneslider() {
    eng::Registry::instance().component<tuneslider>("tuneslider").operation("valuechangee", &tuneslider::valuechangee);
}

}  // namespace kaasu
