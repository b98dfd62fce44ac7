#pragma once
// Drawing small pictures in code (UI sprites: button plates, map markers, the town map). A
// picture is a function from a point to a colour, sampled a few times per pixel so that edges
// come out smooth.
#include <functional>
#include <span>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace kaasu::pictures {

// Points are pixels from the bottom-left corner of the picture (y up, as Image counts rows).
using ColourAt = std::function<eng::Color(float x, float y)>;

// A `width` x `height` picture, each pixel the average of `samples` x `samples` points.
eng::Image draw(int width, int height, int samples, const ColourAt& colourAt);

inline constexpr eng::Color clear{0.0f, 0.0f, 0.0f, 0.0f};

// Signed distance from (x, y) to a box of half sizes (hx, hy) with corners rounded by `radius`,
// centred on (cx, cy): negative inside.
float roundedBoxDistance(float x, float y, float cx, float cy, float hx, float hy, float radius);
// Whether (x, y) lies inside the polygon (even-odd rule).
bool insidePolygon(float x, float y, std::span<const eng::Vec2> points);
// `c` with its red, green and blue scaled by `k` (alpha kept).
eng::Color shade(eng::Color c, float k);
// The mix of `a` and `b`: `t` 0 is a, 1 is b.
eng::Color mix(eng::Color a, eng::Color b, float t);

}  // namespace kaasu::pictures
