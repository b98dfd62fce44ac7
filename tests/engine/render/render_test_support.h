#pragma once
// Shared by the renderer's pixel tests: a small GL renderer on SDL's offscreen driver, cameras
// that look at a point, and pixel checks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/renderer.h"

namespace eng::test {

inline std::unique_ptr<Renderer> makeGlRenderer(int width = 320, int height = 240) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);   // never a display, even when run by hand
    RenderSettings s;
    s.width = width;
    s.height = height;
    s.vsync = false;
    s.shadowMapSize = 1024;
    return createRenderer(s);
}

inline CameraDesc cameraLookingAt(Vec3 position, Vec3 target, Color clear = {0, 0, 0, 1}) {
    CameraDesc c;
    c.position = position;
    c.rotation = glm::quatLookAtLH(glm::normalize(target - position), Vec3(0, 1, 0));
    c.clearColor = clear;
    return c;
}

inline Mat4 at(Vec3 p, Vec3 scale = Vec3(1.0f)) {
    return glm::scale(glm::translate(Mat4(1.0f), p), scale);
}

inline int brightness(Rgba8 p) { return p.r + p.g + p.b; }

inline ::testing::AssertionResult near(Rgba8 p, Color c, int tolerance = 12) {
    const Rgba8 want = toRgba8(c);
    const auto off = [](int a, int b) { return std::abs(a - b); };
    if (off(p.r, want.r) <= tolerance && off(p.g, want.g) <= tolerance && off(p.b, want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(p.r) << "," << int(p.g) << "," << int(p.b)
                                         << ") is not near (" << int(want.r) << "," << int(want.g) << ","
                                         << int(want.b) << ")";
}

// Pixels in a rect (inclusive corners clipped to the image) for which `test` holds.
template <class F>
int countPixels(const Image& img, int x0, int y0, int x1, int y1, F&& test) {
    int n = 0;
    for (int y = std::max(y0, 0); y <= std::min(y1, img.height() - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, img.width() - 1); ++x) n += test(img.at(x, y)) ? 1 : 0;
    return n;
}

}  // namespace eng::test
