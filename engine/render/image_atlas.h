#pragma once
// Shared RGBA pages that hold the overlay's glyphs and small UI pictures, so the overlay draws
// text of every font and size, plain rects and pictures of many textures from one texture, in
// one call, each pixel with one lookup. The first half of page k's rows holds pictures, the
// second band k of the glyph page (white, coverage as alpha): pictures, whose lookups fall
// between texels, get the smaller texture coordinates, which floats carry more finely. A picture
// keeps its own texture as well (meshes and anything a page cannot stand in for use it).
//
// Glyphs are drawn at their own size, so their lookups read level 0 only, as from the glyph page.
// Sampling from a page gives the same colours as sampling the picture itself: each picture sits
// at a place aligned to 16 texels with a 16-texel margin of its edge texels repeated (what
// clamping to the edge reads), and each of the page's mipmap levels holds a copy of the
// picture's own level, margin included. So a lookup inside the picture, at any detail level the
// picture has (up to the page's five), reads the texels the picture's own texture would.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/gl.h"
#include "engine/render/gl_program.h"
#include "engine/render/glyph_page.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen_rect.h"

namespace eng {

// Where a picture sits in the atlas.
struct AtlasPlace {
    int page = -1;          // -1: not in the atlas
    glm::ivec2 cell{0};     // texels of level 0: the corner and size of the place, margin included
    glm::ivec2 cellSize{0};
    bool copied = false;    // the pixels are there (copies wait for the next overlay draw)
    Vec2 uvOffset{0.0f};    // page uv = uvOffset + picture uv * uvScale
    Vec2 uvScale{0.0f};
    float maxTexelsPerPixel = 0.0f;   // drawn smaller than this, a lookup needs only levels it has
};

class ImageAtlas {
public:
    static constexpr int pageSide = 2048;   // texels, the glyph page's width
    static constexpr int glyphRows = GlyphPage::bandRows;   // a glyph band starts at this row
    static constexpr int levels = 5;        // mipmap levels of a page
    static constexpr int margin = 16;       // texels round a picture: one at the last level

    ImageAtlas();
    ~ImageAtlas();
    ImageAtlas(const ImageAtlas&) = delete;
    ImageAtlas& operator=(const ImageAtlas&) = delete;

    // Whether a picture of this size and sampling can stand in a page: smoothed and clamped
    // (repeating wraps round its own edges; nearest texel samples differently), and small.
    static bool suits(glm::ivec2 size, const TextureSettings& settings);

    // Finds a place for a picture of `size` (page -1 when every page is full).
    AtlasPlace reserve(glm::ivec2 size);
    // Copies every level of `texture` (of `size`, with mipmaps) into its place and marks it copied.
    // Leaves the framebuffer, viewport, program and texture unit 0 as it found them.
    void copy(GLuint texture, glm::ivec2 size, AtlasPlace& place);
    // The place is free again for a picture of the same cell size.
    void release(const AtlasPlace& place);

    GLuint pageTexture(int page) const { return pages_[static_cast<size_t>(page)].texture; }

    // Sends the rows of `glyphs` changed since the last call to the pages' glyph halves (making
    // pages for new bands). Allocates only when the glyph page grew.
    void updateGlyphs(GlyphPage& glyphs);
    // The page holding the band of a point of the glyph page, given in the glyph page's uv
    // (origin top-left), and the point's uv in that page. Only for a glyph page updateGlyphs
    // was given.
    int glyphBand(const GlyphPage& glyphs, Vec2 uv) const;
    Vec2 glyphUv(const GlyphPage& glyphs, Vec2 uv, int band) const;

private:
    // Pictures are drawn into a scratch texture and read back into the sampled pages, which are
    // never drawn into: the software rasteriser makes a draw that samples a texture it has once
    // drawn into wait for all the drawing queued before it, which for the overlay is the whole
    // frame (so a wait once per picture, not once per frame). One scratch texture as big as the
    // biggest place serves every page.
    struct Page {
        GLuint texture = 0;   // sampled
        int shelfX = 0;
        int shelfY = 0;
        int shelfHeight = 0;
    };
    struct FreeCell {
        int page = 0;
        glm::ivec2 corner{0};
        glm::ivec2 size{0};
    };
    bool placeOnPage(Page& page, glm::ivec2 size, glm::ivec2& corner);
    void addPage();

    std::vector<Page> pages_;
    std::vector<FreeCell> free_;
    std::vector<std::uint8_t> glyphRows_;   // RGBA scratch for uploads
    GlProgram copyProgram_;
    GLint copyOrigin_ = -1;
    GLint copySize_ = -1;
    GLint copyLevel_ = -1;
    GLuint fbo_ = 0;
    GLuint emptyVao_ = 0;
    GLuint scratch_ = 0;   // drawn into by the copies, made on the first
    std::vector<std::uint8_t> readBack_;   // one level of a place, on its way between the textures
};

}  // namespace eng
