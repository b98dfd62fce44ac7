#pragma once
// Text standing in the world (score pop-ups, signs): glyphs on a flat quad in the owner's xy
// plane, read from its -z side (the side a camera looking along +z sees), anchored at its origin.
#include <string>

#include "engine/render/text_style.h"

namespace eng {

struct WorldText {
    std::string text;
    float fontSize = 48.0f;        // pixels of the glyph atlas (sharpness and size basis)
    float characterSize = 0.1f;    // metres per 10 font pixels: 48 px at 0.1 is 0.48 m per em
    FontStyle font = FontStyle::Regular;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlignH alignH = TextAlignH::Center;   // where the origin sits: left edge, centre, right edge
    TextAlignV alignV = TextAlignV::Middle;   // upper edge, middle, lower edge
    float lineSpacing = 1.0f;

    // Metres per font pixel.
    float worldScale() const { return characterSize * 0.1f; }
};

}  // namespace eng
