/*
 * Tips a plate once. `kaantyy` sets `liikkuu`, `fixedUpdate` turns the plate until the end angle,
 * and `liikkunut` then blocks further calls.
 */
#include "game/world/ridiglaatta.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"

namespace kaasu {

void ridiglaatta::kaantyy() {
    if (liikkunut == 0) liikkuu = 1;
}

void ridiglaatta::fixedUpdate() {
    if (liikkuu != 1) return;
    const float x = transform().localEulerAngles().x;
    // An angle slightly below zero reads as, say, 355, so values above 300 count as before the
    // end.
    if (x < loppukulma || x > 300.0f) {
        transform().rotate(eng::Vec3(1.0f, 0.0f, 0.0f));
    } else {
        liikkunut = 1;
        liikkuu = 0;
    }
}

void registerridiglaatta() {
    eng::Registry::instance()
        .component<ridiglaatta>("ridiglaatta")
        .field("liikkuu", &ridiglaatta::liikkuu)
        .field("liikkunut", &ridiglaatta::liikkunut)
        .field("loppukulma", &ridiglaatta::loppukulma)
        .operation("kaantyy", &ridiglaatta::kaantyy);
}

}  // namespace kaasu
