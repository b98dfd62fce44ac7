/*
 * Answers glyph requests from a cache and, on a miss, has FreeType render the glyph, copies its
 * coverage to the shared page and keeps the metrics. The face must already be sized on
 * construction, which reads its metrics and loads ASCII at once. Failed glyphs are cached too, so
 * they are not retried until forgetGlyphs.
 */
#include "engine/render/font_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H


namespace eng {
FontAtlas::FontAtlas(FT_FaceRec_* face, int pixelSize, GlyphPage& page)
    : face_(face), pixelSize_(pixelSize), page_(&page) {
    const FT_Size_Metrics& m = face_->size->metrics;
    // FreeType metrics are in 1/64 pixel: 1216 becomes 19.
    ascender_ = static_cast<float>(m.ascender) / 64.0f;
    descender_ = static_cast<float>(m.descender) / 64.0f;
    lineHeight_ = static_cast<float>(m.height) / 64.0f;
    for (char32_t c = 32; c < 127; ++c) glyph(c);
}

FontAtlas::~FontAtlas() { FT_Done_Face(face_); }

const Glyph& FontAtlas::glyph(char32_t codePoint) {
    auto it = glyphs_.find(codePoint);
    if (it != glyphs_.end()) return it->second;
    return glyphs_.emplace(codePoint, rasterise(codePoint)).first->second;
}

Glyph FontAtlas::rasterise(char32_t codePoint) {
    Glyph g;
    const FT_UInt index = FT_Get_Char_Index(face_, codePoint);
    if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER) != 0) return g;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    g.bearingX = static_cast<float>(slot->bitmap_left);
    g.bearingY = static_cast<float>(slot->bitmap_top);
    g.width = static_cast<int>(bitmap.width);
    g.height = static_cast<int>(bitmap.rows);
    // A space has no bitmap and takes no page room, but keeps its advance.
    if (g.width == 0 || g.height == 0) return g;
    if (!page_->place(g.width, g.height, g.x, g.y)) {
        g.width = g.height = 0;   // the page is at its largest: the glyph shows as a gap
        return g;
    }
    page_->write(g.x, g.y, g.width, g.height, bitmap.buffer, bitmap.pitch);
    return g;
}

}  // namespace eng
