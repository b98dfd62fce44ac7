/*
 * Keeps one raw image on the same texture as another by polling: the string start() gives the
 * timer is the operation name registered at the end.
 */
#include "game/garage/RTtest.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/ui/ui_raw_image.h"

namespace kaasu {

void RTtest::start() { invokeRepeating("SimulateRenderTexure", 0.0f, refresh); }

void RTtest::SimulateRenderTexure() {
    // Looked up by name on each call, so no reference is held between two copies.
    const auto& shown = world().find("renderimage").component<eng::UiRawImage>();
    gameObject().component<eng::UiRawImage>().texture = shown.shownTexture();
}

void registerRTtest() {
    eng::Registry::instance()
        .component<RTtest>("RTtest")
        .field("refresh", &RTtest::refresh)
        .operation("SimulateRenderTexure", &RTtest::SimulateRenderTexure);
}

}  // namespace kaasu
