#pragma once
// How a piece of text is drawn: size, weight, colour, alignment in its rect, outline or shadow.
#include "engine/core/math.h"
#include "engine/render/font_library.h"

namespace eng {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Upper, Middle, Lower };
enum class TextEffect { None, Outline, Shadow };

struct TextStyle {
    float size = 14.0f;                       // pixels (font size)
    FontStyle font = FontStyle::Regular;
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Upper;
    float lineSpacing = 1.0f;                 // multiples of the font's line height
    TextEffect effect = TextEffect::None;
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 effectDistance{1.0f, -1.0f};         // pixels: shadow offset, or outline thickness (x)
};

}  // namespace eng
