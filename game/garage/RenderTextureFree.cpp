/*
 * Copies the renderer's last frame, or a rectangle of it, pixel by pixel into a new image and
 * uploads that as a texture; the call without arguments passes the whole screen at offset 0.
 */
#include "game/garage/RenderTextureFree.h"

#include "engine/core/number_text.h"
#include "engine/render/renderer.h"

namespace kaasu {

eng::TextureId RenderTextureFree::Capture() {
    const glm::ivec2 screen = renderer_.screenSize();
    return Capture({0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y)}, 0, 0);
}

eng::TextureId RenderTextureFree::Capture(const eng::ScreenRect& captureZone, int destX, int destY) {
    // A zone 100.5 wide with destX 10 gives 100 + 10 = 110 columns, the first 10 left black.
    const int width = eng::roundHalfEvenInt(captureZone.width) + destX;
    const int height = eng::roundHalfEvenInt(captureZone.height) + destY;
    eng::Image frame = renderer_.captureFrame();
    eng::Image out(width, height, {0, 0, 0, 255});
    const int zx = static_cast<int>(captureZone.x);
    const int zy = static_cast<int>(captureZone.y);
    for (int y = destY; y < height; ++y) {
        for (int x = destX; x < width; ++x) {
            const int sx = zx + x - destX;
            const int sy = zy + y - destY;
            // Pixels of the zone outside the frame are skipped and stay opaque black.
            if (sx < 0 || sy < 0 || sx >= frame.width() || sy >= frame.height()) continue;
            eng::Rgba8 p = frame.at(sx, sy);
            p.a = 255;   // RGB: no alpha kept
            out.set(x, y, p);
        }
    }
    eng::TextureSettings settings;
    settings.filtered = false;   // no mipmaps
    return renderer_.createTexture(out, settings);
}

}  // namespace kaasu
