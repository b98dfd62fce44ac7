#pragma once
// The glyphs of one font face at one pixel size, rasterised by FreeType into a single-channel
// glyph page (shared with the other faces and sizes) the renderer uploads as one texture. Glyphs
// are added on first use (printable ASCII up front), so a text never shown costs nothing.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/glyph_page.h"

struct FT_FaceRec_;

namespace eng {

struct Glyph {
    int x = 0;              // page pixels, left edge
    int y = 0;              // page pixels, TOP edge (page rows run top to bottom)
    int width = 0;          // pixels
    int height = 0;         // pixels
    float bearingX = 0.0f;  // pixels from the pen to the bitmap's left edge
    float bearingY = 0.0f;  // pixels from the baseline up to the bitmap's top edge
    float advance = 0.0f;   // pixels the pen moves on
};

class FontAtlas {
public:
    // Takes ownership of `face`, already set to `pixelSize`; places its glyphs on `page`, which
    // must outlive it.
    FontAtlas(FT_FaceRec_* face, int pixelSize, GlyphPage& page);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    int pixelSize() const { return pixelSize_; }
    float ascender() const { return ascender_; }     // pixels above the baseline
    float descender() const { return descender_; }   // pixels below the baseline (negative)
    float lineHeight() const { return lineHeight_; } // baseline to baseline, pixels

    // The glyph for a code point; rasterised now if this is its first use. A code point the face
    // lacks gets the face's missing-glyph box.
    const Glyph& glyph(char32_t codePoint);
    // Drops every glyph (their page was cleared); each is rasterised again on its next use, with
    // the same metrics.
    void forgetGlyphs() { glyphs_.clear(); }

    // The page the glyphs are on: pixels (one byte of coverage each), row 0 at the top.
    GlyphPage& page() const { return *page_; }
    int width() const { return page_->width(); }
    int height() const { return page_->height(); }
    const std::vector<std::uint8_t>& pixels() const { return page_->pixels(); }
    // Grows whenever the page's pixels change, so an uploaded texture knows it is stale.
    std::uint32_t revision() const { return page_->revision(); }

private:
    Glyph rasterise(char32_t codePoint);

    FT_FaceRec_* face_ = nullptr;
    int pixelSize_ = 0;
    float ascender_ = 0.0f;
    float descender_ = 0.0f;
    float lineHeight_ = 0.0f;
    GlyphPage* page_ = nullptr;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace eng
