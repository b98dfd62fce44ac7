/*
 * Creates font atlases on demand and keeps them by style and rounded pixel size. A request that
 * misses starts FreeType if needed, reads the style's file once, opens and sizes a new face over
 * those bytes, and hands it to an atlas. The atlases share one page, so clearing it must also
 * empty every glyph cache.
 */
#include "engine/render/font_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/render/render_error.h"

namespace eng {

FontLibrary::FontLibrary(FontFiles files) : files_(std::move(files)) {}

FontLibrary::~FontLibrary() {
    atlases_.clear();   // faces first, then the library they belong to
    if (library_) FT_Done_FreeType(library_);
}

// FreeType reads a memory face from these bytes without copying them, so they must stay unchanged
// while a face is open.
const std::vector<unsigned char>& FontLibrary::fileBytes(FontStyle style) {
    std::vector<unsigned char>& bytes = style == FontStyle::Bold ? boldBytes_ : regularBytes_;
    if (bytes.empty()) {
        const std::string& path = style == FontStyle::Bold ? files_.bold : files_.regular;
        std::ifstream in(path, std::ios::binary);
        if (!in) throw RenderError(path + ": cannot open font file");
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (bytes.empty()) throw RenderError(path + ": empty font file");
    }
    return bytes;
}

bool FontLibrary::startAfreshIfFull() {
    if (!page_.full()) return false;
    page_.clear();
    for (auto& entry : atlases_) entry.second->forgetGlyphs();
    return true;
}

FontAtlas& FontLibrary::atlas(FontStyle style, float pixelSize) {
    // Nearby sizes share an atlas: 13.6 and 14.2 both become 14, and 0.2 is raised to 1.
    const int size = std::max(1, static_cast<int>(std::lround(pixelSize)));
    const std::pair<int, int> key{static_cast<int>(style), size};
    auto it = atlases_.find(key);
    if (it != atlases_.end()) return *it->second;

    if (!library_ && FT_Init_FreeType(&library_) != 0) throw RenderError("FreeType: cannot start");
    const std::vector<unsigned char>& bytes = fileBytes(style);
    const std::string& path = style == FontStyle::Bold ? files_.bold : files_.regular;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library_, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) != 0)
        throw RenderError(path + ": not a font FreeType can read");
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) {
        // No atlas owns the face yet, so it is released here before the throw.
        FT_Done_Face(face);
        throw RenderError(path + ": cannot size the font to " + std::to_string(size) + " px");
    }
    auto atlas = std::make_unique<FontAtlas>(face, size, page_);
    // Taken before the move; the atlas stays at its heap address when the map takes ownership.
    FontAtlas& result = *atlas;
    atlases_.emplace(key, std::move(atlas));
    return result;
}

}  // namespace eng
