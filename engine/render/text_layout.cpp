/*
 * Decodes UTF-8 and measures text by summing glyph advances line by line. Both measuring functions
 * rely on nextCodePoint moving the index forward on every call, even for bad bytes, or their loops
 * would not end.
 */
#include "engine/render/text_layout.h"

#include <algorithm>

namespace eng {

// Needs i < text.size(), as the first byte is read unchecked.
char32_t nextCodePoint(std::string_view text, size_t& i) {
    constexpr char32_t replacement = 0xFFFD;
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++i;
        return replacement;
    }
    if (i + extra >= text.size()) {   // cut off at the end
        i = text.size();
        return replacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            // Stops at the offending byte instead of skipping it, so a newline or letter after a
            // broken sequence is still read.
            i += k;
            return replacement;
        }
        // Each continuation byte adds six bits: C3 A9 starts with 3 and gives 3 * 64 + 41 = 233,
        // U+00E9.
        cp = (cp << 6) | (b & 0x3F);
    }
    i += extra + 1;
    return cp;
}

float lineWidth(FontAtlas& atlas, std::string_view line) {
    float width = 0.0f;
    size_t i = 0;
    while (i < line.size() && line[i] != '\n') width += atlas.glyph(nextCodePoint(line, i)).advance;
    return width;
}

Vec2 measureText(FontAtlas& atlas, std::string_view text, float lineSpacing) {
    float widest = 0.0f;
    int lines = 0;
    size_t start = 0;
    // The <= lets empty text count as one line and a trailing newline add an empty one.
    while (start <= text.size()) {
        widest = std::max(widest, lineWidth(atlas, text.substr(start)));
        ++lines;
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const float step = atlas.lineHeight() * lineSpacing;
    return {widest, atlas.ascender() - atlas.descender() + (lines - 1) * step};
}

}  // namespace eng
