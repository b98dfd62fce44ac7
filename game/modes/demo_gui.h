#pragma once
// What the road generator's demonstration scenes share: labels centred on a point of the screen
// (their places are fractions of its width and height), the same with a shadow copy, and the way
// they leave a scene (the screen fades out over a second, then the next scene loads).
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace eng {
class Component;
class World;
}  // namespace eng

namespace kaasu::demo {

// The screen being drawn, in pixels (1280 x 720 outside a drawing pass, as headless).
eng::Vec2 screen();

// A label centred on (x, y), pixels from the top-left corner.
void label(float x, float y, std::string_view text, float fontSize, eng::Color color = eng::Color{1, 1, 1, 1});
// A text drawn twice: in `first` on the point, then in `second` moved by -offset pixels in x and
// y. With the dark copy first and the light one over it, it reads as a light text with a shadow.
void shadowLabel(float x, float y, std::string_view text, float fontSize, float offset,
                 eng::Color first = eng::Color{0.05f, 0.05f, 0.08f, 1}, eng::Color second = eng::Color{1, 1, 1, 1});

// Starts the screen fade of the scene's "fader" (when it has one), waits 1 s and loads `scene`.
eng::Routine fadeAndLoad(eng::World& world, std::string scene);

}  // namespace kaasu::demo
