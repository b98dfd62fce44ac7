/*
 * Turns the prop by a fixed step per frame with no time factor: at 60 frames a second suunta 11
 * makes 900 degrees a second, and 0 makes 60.
 */
#include "game/world/pyorii.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace kaasu {

void pyorii::update() {
    const eng::Vec3 turn = suunta == 0 ? eng::Vec3(0.0f, 0.0f, -1.0f)
                           : suunta == 11 ? eng::Vec3(15.0f, 0.0f, 0.0f)
                                          : eng::Vec3(10.0f, 0.0f, 0.0f);
    transform().rotate(turn);
}

void registerpyorii() {
    eng::Registry::instance()
        .component<pyorii>("pyorii")
        .field("suunta", &pyorii::suunta);
}

}  // namespace kaasu
