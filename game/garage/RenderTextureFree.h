#pragma once
// RenderTextureFree: a screen capture utility (not a component). Capture() copies the whole
// last frame into a new texture; Capture(zone, destX, destY) copies the screen rectangle `zone`
// into a new texture of the zone's size (rounded half to even) plus the offset, at that offset.
// The textures are RGB, without mipmaps; the caller owns them. Nothing in the game calls it.
#include "engine/render/render_ids.h"
#include "engine/render/screen_rect.h"

namespace eng {
class Renderer;
}

namespace kaasu {

class RenderTextureFree {
public:
    explicit RenderTextureFree(eng::Renderer& renderer) : renderer_(renderer) {}

    eng::TextureId Capture();
    eng::TextureId Capture(const eng::ScreenRect& captureZone, int destX, int destY);

private:
    eng::Renderer& renderer_;
};

}  // namespace kaasu
