/*
 * Renders a picture by asking a colour function for several points inside each pixel and averaging
 * the answers. The other functions hold no state and are meant to be called from such a colour
 * function: the two shape tests decide where a point lies, and the colour helpers tint or blend
 * what it returns.
 */
#include "content/generators/picture_kit.h"

#include <algorithm>
#include <cmath>

namespace kaasu::pictures {

eng::Image draw(int width, int height, int samples, const ColourAt& colourAt) {
    eng::Image image(width, height);
    const float step = 1.0f / static_cast<float>(samples);
    const float weight = step * step;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Averaged with alpha as the weight, so transparent samples lend the edge no colour.
            float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    // Samples sit at the centres of a sub-grid: with 2 per side they fall at 0.25
                    // and 0.75 of the pixel.
                    const eng::Color c = colourAt(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) * step,
                                                  static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) * step);
                    r += c.r * c.a * weight;
                    g += c.g * c.a * weight;
                    b += c.b * c.a * weight;
                    a += c.a * weight;
                }
            }
            // Divides the alpha weighting back out of the colour; a fully transparent pixel would
            // divide by zero, so it becomes black with zero alpha.
            const float k = a > 0.0f ? 1.0f / a : 0.0f;
            image.set(x, y, eng::toRgba8(eng::Color{r * k, g * k, b * k, a}));
        }
    }
    return image;
}

float roundedBoxDistance(float x, float y, float cx, float cy, float hx, float hy, float radius) {
    // Measures from the box shrunk by the radius, which must not exceed hx or hy. For half sizes
    // 10 and 5 with radius 2, the centre gives -8 and -3, hence -3 - 2 = -5.
    const float qx = std::abs(x - cx) - (hx - radius);
    const float qy = std::abs(y - cy) - (hy - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

bool insidePolygon(float x, float y, std::span<const eng::Vec2> points) {
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const eng::Vec2 a = points[i];
        const eng::Vec2 b = points[j];
        // Flips for each edge crossed to the right of the point. The first test also rules out
        // level edges, so the division is never by zero.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

eng::Color shade(eng::Color c, float k) {
    return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a};
}

eng::Color mix(eng::Color a, eng::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace kaasu::pictures
