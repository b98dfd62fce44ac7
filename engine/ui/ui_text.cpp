/*
 * Converts the text's settings into an overlay style, scaling font size and effect distance from
 * design units to pixels, and draws nonempty text in the node's unturned box.
 */
#include "engine/ui/ui_text.h"

#include "engine/render/overlay.h"
#include "engine/render/text_style.h"
#include "engine/ui/ui_layout.h"

namespace eng {

TextStyle UiText::style(float pixelsPerUnit) const {
    TextStyle s;
    s.size = fontSize * pixelsPerUnit;
    s.font = bold ? FontStyle::Bold : FontStyle::Regular;
    s.color = drawColor();
    const int a = static_cast<int>(alignment);
    // The anchor's number splits into column and row: 5 gives column 2, row 1.
    s.alignH = static_cast<TextAlignH>(a % 3);
    s.alignV = static_cast<TextAlignV>(a / 3);
    s.lineSpacing = lineSpacing;
    s.effect = effect == UiTextEffect::Outline ? TextEffect::Outline
               : effect == UiTextEffect::Shadow ? TextEffect::Shadow
                                                : TextEffect::None;
    s.effectColor = effectColor;
    // The effect fades with its text: 0.5 on half-transparent text gives 0.25, before the state's
    // alpha.
    s.effectColor.a *= color.a * stateAlpha();
    s.effectDistance = effectDistance * pixelsPerUnit;
    return s;
}

void UiText::paint(UiPaintContext& context, const UiNode& node) const {
    if (text.empty()) return;
    context.overlay.drawText(text, node.box, style(node.pixelsPerUnit));
}

}  // namespace eng
