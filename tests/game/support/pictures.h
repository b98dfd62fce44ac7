#pragma once
// Pictures some tests save when asked (an environment variable names the folder): a renderer on
// SDL's offscreen driver, which needs no display.
#include <cstdlib>
#include <memory>

#include "engine/render/renderer.h"

namespace kaasu::testing {

inline std::unique_ptr<eng::Renderer> offscreenRenderer(int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::RenderSettings settings;
    settings.width = width;
    settings.height = height;
    settings.vsync = false;
    return eng::createRenderer(settings);
}

}  // namespace kaasu::testing
