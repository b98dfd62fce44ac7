#pragma once
// The glyphs of one font face at one pixel size, rasterised by FreeType into a single-channel
// atlas image the renderer uploads as a texture. Glyphs are added on first use (printable ASCII
// up front), so a text never shown costs nothing.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace eng {

struct Glyph {
    int x = 0;              // atlas pixels, left edge
    int y = 0;              // atlas pixels, TOP edge (atlas rows run top to bottom)
    int width = 0;          // pixels
    int height = 0;         // pixels
    float bearingX = 0.0f;  // pixels from the pen to the bitmap's left edge
    float bearingY = 0.0f;  // pixels from the baseline up to the bitmap's top edge
    float advance = 0.0f;   // pixels the pen moves on
};

class FontAtlas {
public:
    // Takes ownership of `face`, already set to `pixelSize`.
    FontAtlas(FT_FaceRec_* face, int pixelSize);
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

    // Atlas pixels (one byte of coverage each), row 0 at the top.
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Grows whenever pixels change, so an uploaded texture knows it is stale.
    std::uint32_t revision() const { return revision_; }

private:
    Glyph rasterise(char32_t codePoint);
    bool place(int w, int h, int& x, int& y);

    FT_FaceRec_* face_ = nullptr;
    int pixelSize_ = 0;
    float ascender_ = 0.0f;
    float descender_ = 0.0f;
    float lineHeight_ = 0.0f;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint32_t revision_ = 1;
    int shelfX_ = 1;
    int shelfY_ = 1;
    int shelfHeight_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace eng
