/*
 * Rasterises glyphs on demand and packs them into one coverage image, left to right on shelves
 * stacked downwards. A lookup that misses renders the glyph, finds it a place, copies its pixels
 * and caches the metrics. The image keeps its width and grows only in height, and the revision
 * number rises with each change.
 */
#include "engine/render/font_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

namespace eng {
namespace {

constexpr int padding = 1;          // empty pixels between glyphs, so filtering never bleeds
constexpr int maxAtlasSide = 8192;  // pixels

// Doubles from 256 until twelve glyph sizes fit, up to 2048: 16 px needs 192 and gets 256, 32 px
// needs 384 and gets 512.
int startWidth(int pixelSize) {
    int w = 256;
    while (w < pixelSize * 12 && w < 2048) w *= 2;
    return w;
}

}  // namespace

FontAtlas::FontAtlas(FT_FaceRec_* face, int pixelSize) : face_(face), pixelSize_(pixelSize) {
    // FreeType gives these in 1/64 pixel, so 960 means 15 pixels.
    const FT_Size_Metrics& m = face_->size->metrics;
    ascender_ = static_cast<float>(m.ascender) / 64.0f;
    descender_ = static_cast<float>(m.descender) / 64.0f;
    lineHeight_ = static_cast<float>(m.height) / 64.0f;
    width_ = startWidth(pixelSize);
    height_ = width_ / 2;
    pixels_.assign(static_cast<size_t>(width_) * height_, 0);
    // Has to follow the allocation above, as rasterising writes into it.
    for (char32_t c = 32; c < 127; ++c) glyph(c);
}

FontAtlas::~FontAtlas() { FT_Done_Face(face_); }

// The returned reference stays valid as more glyphs arrive, because unordered_map does not move
// its elements when it rehashes.
const Glyph& FontAtlas::glyph(char32_t codePoint) {
    auto it = glyphs_.find(codePoint);
    if (it != glyphs_.end()) return it->second;
    return glyphs_.emplace(codePoint, rasterise(codePoint)).first->second;
}

Glyph FontAtlas::rasterise(char32_t codePoint) {
    Glyph g;
    const FT_UInt index = FT_Get_Char_Index(face_, codePoint);
    // A failed load yields an empty glyph with no advance, which is cached like any other and not
    // tried again.
    if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER) != 0) return g;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    g.bearingX = static_cast<float>(slot->bitmap_left);
    g.bearingY = static_cast<float>(slot->bitmap_top);
    g.width = static_cast<int>(bitmap.width);
    g.height = static_cast<int>(bitmap.rows);
    // A blank such as the space keeps its advance but takes no room in the atlas.
    if (g.width == 0 || g.height == 0) return g;
    if (!place(g.width, g.height, g.x, g.y)) {
        g.width = g.height = 0;   // the atlas is at its largest: the glyph shows as a gap
        return g;
    }
    for (int row = 0; row < g.height; ++row) {
        // Copied row by row because the bitmap's pitch can differ from its width.
        const std::uint8_t* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::memcpy(&pixels_[static_cast<size_t>(g.y + row) * width_ + g.x], src,
                    static_cast<size_t>(g.width));
    }
    ++revision_;
    return g;
}

bool FontAtlas::place(int w, int h, int& x, int& y) {
    if (w + 2 * padding > width_) return false;
    // In a 256-wide atlas a 10-pixel glyph fits at x = 240 (251), but at x = 246 it would reach
    // 257 and starts a new shelf.
    if (shelfX_ + w + padding > width_) {   // next shelf
        shelfY_ += shelfHeight_ + padding;
        shelfX_ = padding;
        shelfHeight_ = 0;
    }
    while (shelfY_ + h + padding > height_) {   // grow downwards; existing glyphs keep their place
        if (height_ * 2 > maxAtlasSide) return false;
        height_ *= 2;
        pixels_.resize(static_cast<size_t>(width_) * height_, 0);
        ++revision_;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + padding;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

}  // namespace eng
