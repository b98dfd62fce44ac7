#pragma once
// Placing text: UTF-8 in, one quad per visible glyph out, inside a rect in pixels (origin
// bottom-left). Lines break at "\n" only. Alignment follows the style; the text block is the
// height from the first line's ascender to the last line's descender.
#include <cmath>
#include <string_view>

#include "engine/render/font_atlas.h"
#include "engine/render/screen_rect.h"
#include "engine/render/text_style.h"

namespace eng {

struct GlyphQuad {
    ScreenRect rect;   // pixels
    Vec2 uvTopLeft{0.0f};
    Vec2 uvBottomRight{0.0f};
};

// Decodes one UTF-8 code point at text[i] and moves i past it; bad bytes read as U+FFFD.
char32_t nextCodePoint(std::string_view text, size_t& i);

// Width of the widest line and height of the text block, in pixels.
Vec2 measureText(FontAtlas& atlas, std::string_view text, float lineSpacing = 1.0f);

// Width of one line (up to the first "\n" or the end) in pixels.
float lineWidth(FontAtlas& atlas, std::string_view line);

// Calls emit(const GlyphQuad&) for each glyph with pixels. Allocates nothing.
template <class Emit>
void layoutText(FontAtlas& atlas, std::string_view text, const ScreenRect& rect,
                const TextStyle& style, Emit&& emit) {
    int lines = 1;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    const float lineStep = atlas.lineHeight() * style.lineSpacing;
    const float blockHeight = atlas.ascender() - atlas.descender() + (lines - 1) * lineStep;
    float top = rect.top();
    if (style.alignV == TextAlignV::Middle) top = rect.y + (rect.height + blockHeight) * 0.5f;
    if (style.alignV == TextAlignV::Lower) top = rect.y + blockHeight;
    float baseline = std::round(top - atlas.ascender());

    const float invW = 1.0f / static_cast<float>(atlas.width());
    const float invH = 1.0f / static_cast<float>(atlas.height());
    size_t i = 0;
    while (i <= text.size()) {
        const std::string_view rest = text.substr(i);
        const float width = lineWidth(atlas, rest);
        float pen = rect.x;
        if (style.alignH == TextAlignH::Center) pen = rect.x + (rect.width - width) * 0.5f;
        if (style.alignH == TextAlignH::Right) pen = rect.right() - width;
        pen = std::round(pen);
        while (i < text.size() && text[i] != '\n') {
            const Glyph& g = atlas.glyph(nextCodePoint(text, i));
            if (g.width > 0 && g.height > 0) {
                GlyphQuad q;
                q.rect = {pen + g.bearingX, baseline + g.bearingY - static_cast<float>(g.height),
                          static_cast<float>(g.width), static_cast<float>(g.height)};
                q.uvTopLeft = {static_cast<float>(g.x) * invW, static_cast<float>(g.y) * invH};
                q.uvBottomRight = {static_cast<float>(g.x + g.width) * invW,
                                   static_cast<float>(g.y + g.height) * invH};
                emit(q);
            }
            pen += g.advance;
        }
        ++i;   // past the "\n" (or the end)
        baseline -= std::round(lineStep);
    }
}

}  // namespace eng
