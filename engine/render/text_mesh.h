#pragma once
// Text standing in the world on the object's xy plane, read from its -z side (see WorldText).
#include <string>

#include "engine/core/component.h"
#include "engine/render/render_field_codecs.h"
#include "engine/render/world_text.h"

namespace eng {

class TextMesh : public Component {
public:
    std::string text;
    float fontSize = 48.0f;                  // pixels of the glyphs
    float characterSize = 0.1f;              // metres per 10 font pixels
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlignH alignH = TextAlignH::Center;  // where the object's origin sits in the text
    TextAlignV alignV = TextAlignV::Middle;
    bool bold = false;
    float lineSpacing = 1.0f;

    void awake() override;

    // This frame's text, from the fields (the render system calls it).
    const WorldText& worldText();

private:
    WorldText worldText_;
};

}  // namespace eng
