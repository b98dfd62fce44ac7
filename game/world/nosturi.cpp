/*
 * Hands the crane's load to breakLoose and destroys the hook; the flag is set before either, so a
 * repeated call does nothing.
 */
#include "game/world/nosturi.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/world/loose_piece.h"

namespace kaasu {

void nosturi::kaantyy() {
    if (liikkunut != 0) return;
    liikkunut = 1;
    // Both children are looked up by index before either is changed, and a missing one is skipped.
    eng::Transform* hook = transform().tryChild(0);
    eng::Transform* load = transform().tryChild(1);
    if (load) breakLoose(load->gameObject(), eng::Vec3(0.0f), -300.0f);
    if (hook) world().destroy(hook->gameObject());
}

void registernosturi() {
    eng::Registry::instance()
        .component<nosturi>("nosturi")
        .field("liikkunut", &nosturi::liikkunut)
        .operation("kaantyy", &nosturi::kaantyy);
}

}  // namespace kaasu
