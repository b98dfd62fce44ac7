/*
 * Packs small pictures and glyph rows into shared GL textures. A picture first gets a cell from
 * reserve, either one released earlier or the next spot on a page's shelf; its pixels arrive
 * later, when copy draws each level into a scratch texture, reads it back and uploads it to the
 * page. Glyph rows skip the scratch texture and go to the rows after the picture half, one band
 * per page. Both uses share one page list, so a page added for one also serves the other.
 */
#include "engine/render/image_atlas.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/render/shader_sources.h"

namespace eng {
namespace {

constexpr int maxPages = 8;   // the glyph page's bands at its largest
constexpr int maxPictureSide = 512;   // texels
constexpr int scratchSide = 1024;     // texels: the biggest place, a picture and its margin
// The GPU's detail level may come out above log2 of the texels per pixel (its estimate of a
// turned quad's footprint is rounded up); this keeps clear of the level a picture lacks.
constexpr float lodHeadroom = 1.5f;

// Needs v >= 0 and step > 0: 132 by 16 gives 147 / 16 = 9, so 144.
int roundUp(int v, int step) { return (v + step - 1) / step * step; }

// Levels a picture has whose sizes are its own halved exactly (so they line up in the page).
int pictureLevels(glm::ivec2 size) {
    // Trailing zero bits count how often a side halves without remainder, and the worse side
    // decides. 96x40 gives min(5, 3) = 3 halvings, so 4 levels; 512x512 gives 9, capped to the
    // page's 5 levels.
    const int halvings = std::min(std::countr_zero(static_cast<unsigned>(size.x)),
                                  std::countr_zero(static_cast<unsigned>(size.y)));
    return 1 + std::min(ImageAtlas::levels - 1, halvings);
}

// The GL state a copy changes, put back as it was when the copy is done.
struct SavedState {
    GLint framebuffer = 0;
    GLint viewport[4] = {};
    GLint program = 0;
    GLint vertexArray = 0;
    GLint activeTexture = 0;
    GLint texture0 = 0;
    GLboolean blend = GL_FALSE;
    GLboolean scissor = GL_FALSE;
    GLboolean depth = GL_FALSE;
    GLboolean cull = GL_FALSE;

    SavedState() {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        // The active unit is read before this switch. The copy binds its source and the pages on
        // unit 0, so that unit's binding is the one to keep.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture0);
        blend = glIsEnabled(GL_BLEND);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        depth = glIsEnabled(GL_DEPTH_TEST);
        cull = glIsEnabled(GL_CULL_FACE);
    }
    ~SavedState() {
        const auto set = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
        set(GL_BLEND, blend);
        set(GL_SCISSOR_TEST, scissor);
        set(GL_DEPTH_TEST, depth);
        set(GL_CULL_FACE, cull);
        // Unit 0 is still active here: the texture must go back before the active unit changes, or
        // it would land on the caller's unit.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture0));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glBindVertexArray(static_cast<GLuint>(vertexArray));
        glUseProgram(static_cast<GLuint>(program));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    }
};

}  // namespace

ImageAtlas::ImageAtlas() {
    copyProgram_ = GlProgram("AtlasCopy", shaders::fullscreenVertex, shaders::atlasCopyFragment);
    copyProgram_.bindSampler("uSource", 0);
    copyOrigin_ = copyProgram_.uniform("uOrigin");
    copySize_ = copyProgram_.uniform("uSize");
    copyLevel_ = copyProgram_.uniform("uLevel");
    glGenFramebuffers(1, &fbo_);
    // The copy's triangle reads no vertex attributes, but a core profile still wants a vertex
    // array bound to draw.
    glGenVertexArrays(1, &emptyVao_);
}

ImageAtlas::~ImageAtlas() {
    for (Page& p : pages_) glDeleteTextures(1, &p.texture);
    if (scratch_) glDeleteTextures(1, &scratch_);
    glDeleteFramebuffers(1, &fbo_);
    glDeleteVertexArrays(1, &emptyVao_);
}

bool ImageAtlas::suits(glm::ivec2 size, const TextureSettings& settings) {
    return settings.filtered && !settings.repeat && size.x > 0 && size.y > 0 && size.x <= maxPictureSide &&
           size.y <= maxPictureSide;
}

void ImageAtlas::addPage() {
    Page p;
    glGenTextures(1, &p.texture);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, pageSide, pageSide);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The filters of a smoothed picture's own texture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    pages_.push_back(p);
}

bool ImageAtlas::placeOnPage(Page& page, glm::ivec2 size, glm::ivec2& corner) {
    if (page.shelfX + size.x > pageSide) {   // next shelf
        // A shelf is as tall as its tallest cell, so the next one starts clear of them all. The
        // move stands even if the height test below fails; later cells on this page are then tried
        // from the new shelf.
        page.shelfY += page.shelfHeight;
        page.shelfX = 0;
        page.shelfHeight = 0;
    }
    if (page.shelfY + size.y > glyphRows) return false;
    corner = {page.shelfX, page.shelfY};
    page.shelfX += size.x;
    page.shelfHeight = std::max(page.shelfHeight, size.y);
    return true;
}

AtlasPlace ImageAtlas::reserve(glm::ivec2 size) {
    AtlasPlace place;
    // Every corner and size a multiple of the margin keeps the picture's corner on a whole
    // texel at each level.
    const glm::ivec2 cell(roundUp(size.x + 2 * margin, margin), roundUp(size.y + 2 * margin, margin));
    // Cells match by exact size, but different pictures can round to the same one: widths 100 and
    // 110 become 132 and 142 with margins, both 144.
    const auto reused = std::find_if(free_.begin(), free_.end(), [&](const FreeCell& f) { return f.size == cell; });
    if (reused != free_.end()) {
        place.page = reused->page;
        place.cell = reused->corner;
        free_.erase(reused);
    } else {
        for (size_t i = 0; i < pages_.size() && place.page < 0; ++i)
            if (placeOnPage(pages_[i], cell, place.cell)) place.page = static_cast<int>(i);
        if (place.page < 0 && static_cast<int>(pages_.size()) < maxPages) {
            addPage();
            if (placeOnPage(pages_.back(), cell, place.cell)) place.page = static_cast<int>(pages_.size()) - 1;
        }
        if (place.page < 0) return {};
    }
    place.cellSize = cell;
    const float side = static_cast<float>(pageSide);
    place.uvOffset = Vec2(static_cast<float>(place.cell.x + margin), static_cast<float>(place.cell.y + margin)) / side;
    place.uvScale = Vec2(static_cast<float>(size.x), static_cast<float>(size.y)) / side;
    // Five levels give 16 / 1.5, about 10.7. A picture with an odd side has one level and gets 1 /
    // 1.5, about 0.67, so it qualifies only when drawn enlarged.
    place.maxTexelsPerPixel = std::ldexp(1.0f, pictureLevels(size) - 1) / lodHeadroom;
    return place;
}

void ImageAtlas::updateGlyphs(GlyphPage& glyphs) {
    const int first = glyphs.dirtyFirst(GlyphUpload::Overlay);
    const int end = std::min(glyphs.dirtyEnd(GlyphUpload::Overlay), glyphs.height());
    if (first >= end) return;
    const int width = std::min(glyphs.width(), pageSide);
    const int bands = std::min((glyphs.height() + GlyphPage::bandRows - 1) / GlyphPage::bandRows, maxPages);
    while (static_cast<int>(pages_.size()) < bands) addPage();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Changed rows may span bands, and each band lies in another texture, so the range is cut at
    // band edges. With b for bandRows, rows b - 10 up to b + 5 send ten rows to page 0 and five to
    // page 1.
    for (int band = first / GlyphPage::bandRows; band < bands && band * GlyphPage::bandRows < end; ++band) {
        const int from = std::max(first, band * GlyphPage::bandRows);
        const int to = std::min(end, (band + 1) * GlyphPage::bandRows);
        glyphRows_.resize(static_cast<size_t>(to - from) * width * 4);
        std::uint8_t* out = glyphRows_.data();
        for (int row = from; row < to; ++row) {
            const std::uint8_t* in = glyphs.pixels().data() + static_cast<size_t>(row) * glyphs.width();
            for (int x = 0; x < width; ++x, out += 4) {
                out[0] = out[1] = out[2] = 255;
                out[3] = in[x];
            }
        }
        glBindTexture(GL_TEXTURE_2D, pageTexture(band));
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, glyphRows + from - band * GlyphPage::bandRows, width, to - from, GL_RGBA,
                        GL_UNSIGNED_BYTE, glyphRows_.data());
    }
    glyphs.markUploaded(GlyphUpload::Overlay);
}

int ImageAtlas::glyphBand(const GlyphPage& glyphs, Vec2 uv) const {
    const int row = static_cast<int>(uv.y * static_cast<float>(glyphs.height()));
    // The clamp keeps the index on an existing page when uv.y is 1 and the row falls just past the
    // last one.
    return std::max(std::min(row / GlyphPage::bandRows, static_cast<int>(pages_.size()) - 1), 0);
}

Vec2 ImageAtlas::glyphUv(const GlyphPage& glyphs, Vec2 uv, int band) const {
    // The glyph page's sides are powers of two, so these products are its whole texel numbers.
    const float x = uv.x * static_cast<float>(glyphs.width());
    const float y = uv.y * static_cast<float>(glyphs.height());
    const float side = static_cast<float>(pageSide);
    // The band is passed in rather than derived from uv, so a point on a band's far edge stays
    // with it: y = bandRows in band 0 maps to 2 * bandRows / pageSide, not to the start of band 1.
    return {x / side, (y + static_cast<float>(glyphRows - band * GlyphPage::bandRows)) / side};
}

void ImageAtlas::copy(GLuint texture, glm::ivec2 size, AtlasPlace& place) {
    // Repeated calls end here once the place is filled, before any GL state is touched.
    if (place.page < 0 || place.copied) return;
    const SavedState saved;
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glUseProgram(copyProgram_.id());
    glBindVertexArray(emptyVao_);
    if (!scratch_) {
        glGenTextures(1, &scratch_);
        glBindTexture(GL_TEXTURE_2D, scratch_);
        glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, scratchSide, scratchSide);
    }
    // Must follow the scratch texture's creation, which uses the same binding point; it stays
    // bound as the draws' source through the whole first loop.
    glBindTexture(GL_TEXTURE_2D, texture);
    const int count = pictureLevels(size);
    const Page& page = pages_[static_cast<size_t>(place.page)];
    // Each level at the scratch texture's corner (aligned at every level), then into its place.
    for (int level = 0; level < count; ++level) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scratch_, level);
        // Exact at each level, since cell sides are multiples of 16 and the level is at most 4. A
        // 100x50 picture has a 144x96 cell; its level 1 draws 72x48 with the origin at 8 and a
        // picture of 50x25.
        const glm::ivec2 cell = place.cellSize >> level;
        glViewport(0, 0, cell.x, cell.y);
        const glm::ivec2 origin = glm::ivec2(margin) >> level;
        glUniform2i(copyOrigin_, origin.x, origin.y);
        glUniform2i(copySize_, size.x >> level, size.y >> level);
        glUniform1i(copyLevel_, level);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    // The place, level by level, from the scratch texture into the sampled page, byte for byte.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // A separate loop because it binds the page on unit 0, which would replace the source texture
    // the draws above sample.
    for (int level = 0; level < count; ++level) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scratch_, level);
        const glm::ivec2 corner = place.cell >> level;
        const glm::ivec2 cell = place.cellSize >> level;
        readBack_.resize(static_cast<size_t>(cell.x) * static_cast<size_t>(cell.y) * 4);
        glReadPixels(0, 0, cell.x, cell.y, GL_RGBA, GL_UNSIGNED_BYTE, readBack_.data());
        glBindTexture(GL_TEXTURE_2D, page.texture);
        glTexSubImage2D(GL_TEXTURE_2D, level, corner.x, corner.y, cell.x, cell.y, GL_RGBA, GL_UNSIGNED_BYTE,
                        readBack_.data());
    }
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    place.copied = true;
}

void ImageAtlas::release(const AtlasPlace& place) {
    // Release a place once: a second call would list its cell twice and hand it to two pictures.
    // Shelves are not rolled back, so the cell returns only through reserve's exact size match.
    if (place.page >= 0) free_.push_back({place.page, place.cell, place.cellSize});
}

}  // namespace eng
