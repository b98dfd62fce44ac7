#pragma once
// The fonts text is drawn in, one atlas per (style, pixel size), made on first use and kept; the
// glyphs of all of them share one glyph page. Works without a GL context: headless runs measure
// text the same way.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/font_atlas.h"

struct FT_LibraryRec_;

namespace eng {

enum class FontStyle { Regular, Bold };

struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class FontLibrary {
public:
    explicit FontLibrary(FontFiles files = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The atlas of a style at a pixel size (rounded, at least 1). Throws RenderError naming the
    // font file when it cannot be loaded.
    FontAtlas& atlas(FontStyle style, float pixelSize);

    // The page every atlas's glyphs are on.
    GlyphPage& page() { return page_; }

    // When the page has run out of room (glyphs of sizes no longer shown pile up on it, say
    // after the window was resized through many sizes), clears it and every atlas's glyphs, so
    // the glyphs asked for next get room; true if it did. Glyph references taken before are void.
    bool startAfreshIfFull();

private:
    const std::vector<unsigned char>& fileBytes(FontStyle style);

    FontFiles files_;
    FT_LibraryRec_* library_ = nullptr;
    std::vector<unsigned char> regularBytes_;
    std::vector<unsigned char> boldBytes_;
    GlyphPage page_;
    std::map<std::pair<int, int>, std::unique_ptr<FontAtlas>> atlases_;
};

}  // namespace eng
