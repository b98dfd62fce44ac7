/*
 * Places a copy of a car group at "carplace" on the first `hitnow`, through `placeCopy`. A missing
 * group or place gives a warning instead of an exception.
 */
#include "game/world/tunneliin.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/world/car_parts.h"

namespace kaasu {

void tunneliin::hitnow() {
    if (hitted != 0) return;
    // Set before the checks, so a call that ends in the warning also uses up the one placement.
    hitted = 1;
    eng::GameObject* group = autot.get();
    eng::GameObject* place = world().tryFind("carplace");
    if (!group || !place) {
        eng::logWarning("tunneliin \"" + gameObject().name() + "\": no car group or no \"carplace\"");
        return;
    }
    placeCopy(world(), *group, place->transform().position(), "cars");
}

void registertunneliin() {
    eng::Registry::instance()
        .component<tunneliin>("tunneliin")
        .field("hitted", &tunneliin::hitted)
        .field("autot", &tunneliin::autot)
        .operation("hitnow", &tunneliin::hitnow);
}

}  // namespace kaasu
