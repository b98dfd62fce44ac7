/*
 * Does nothing until `destroynow` is 1; from then on `mytimer` gains 1 per physics step, and the
 * strict comparison keeps the block through step 4500.
 */
#include "game/modes/challengecube.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace kaasu {

void challengecube::fixedUpdate() {
    if (destroynow != 1) return;
    mytimer += 1.0f;
    if (mytimer > lifeSteps) world().destroy(gameObject());
}

void registerchallengecube() {
    eng::Registry::instance()
        .component<challengecube>("challengecube")
        .field("destroynow", &challengecube::destroynow)
        .field("mytimer", &challengecube::mytimer);
}

}  // namespace kaasu
