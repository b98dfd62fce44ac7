#pragma once
// A text in a rect: font size in design units (scaled with the canvas like everything else),
// colour, alignment in the rect, lines broken at "\n" only, optional outline or shadow. The text
// is not shrunk to fit (no best fit) and is not clipped to its rect.
#include <string>

#include "engine/ui/ui_enums.h"
#include "engine/ui/ui_graphic.h"

namespace eng {

struct TextStyle;

class UiText : public UiGraphic {
public:
    UiText() {
        color = {0.196f, 0.196f, 0.196f, 1.0f};
        raycastTarget = false;   // labels and popups let touches through to what is under them
    }

    std::string text;
    float fontSize = 14.0f;                        // design units
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;                      // multiples of the font's line height
    UiTextEffect effect = UiTextEffect::None;
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 effectDistance{1.0f, -1.0f};              // design units: shadow offset, outline width (x)

    void setText(const std::string& t) { text = t; }

    // The style the text is drawn in at `pixelsPerUnit`.
    TextStyle style(float pixelsPerUnit) const;
    void paint(UiPaintContext& context, const UiNode& node) const override;
};

}  // namespace eng
