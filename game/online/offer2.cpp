/*
 * Hands the link held in the service settings to the application and keeps the panel; removal is a
 * separate operation that destroys the component's own object.
 */
#include "game/online/offer2.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/services/services.h"

namespace kaasu {

void offer2::buyy() {
    eng::Services& services = world().system<eng::Services>();
    services.application().openLink(services.settings().otherGameLink);
}

void offer2::deletee() { world().destroy(gameObject()); }

void registeroffer2() {
    eng::Registry::instance()
        .component<offer2>("offer2")
        .operation("buyy", &offer2::buyy)
        .operation("deletee", &offer2::deletee);
}

}  // namespace kaasu
