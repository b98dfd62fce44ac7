#pragma once
// How the renderer starts: window, headless mode, shadow quality, fonts.
#include <string>

#include "engine/render/font_library.h"

namespace eng {

struct RenderSettings {
    bool headless = false;          // the null renderer: no window, no GL, nothing drawn
    std::string title = "Kaasu";
    int width = 1280;               // pixels
    int height = 720;               // pixels
    bool fullscreen = false;        // desktop-sized borderless window
    bool resizable = true;
    bool vsync = true;              // wait for the display between frames (ignored off screen)
    int shadowMapSize = 4096;       // most texels per side of the sun's shadow map (its
                                    // resolution asks for 512 to 4096)
    float shadowDistance = 60.0f;   // metres from the camera the sun's shadows reach
    float detailPixels = 96.0f;     // pixels: a mesh shorter than this on screen uses its next
                                    // lower detail level, and so on at each halving
    FontFiles fonts;
};

struct TextureSettings {
    bool repeat = true;     // wrap outside 0..1 (false: clamp to the edge)
    bool filtered = true;   // smooth with mipmaps (false: nearest texel, for pixel art and tests)
};

}  // namespace eng
