#pragma once
// One single-channel image that the glyphs of every font face and pixel size share, so text of
// any font and size draws from one texture. Rows run top to bottom. Blocks are packed on shelves
// with empty pixels around them; the page grows downwards and a block never moves, so a glyph's
// pixel place stays valid (texture coordinates taken after the last growth of a frame hold).
// No block crosses a multiple of `bandRows`, so a renderer may keep each band of rows in a
// texture of its own.
#include <cstdint>
#include <vector>

#include "engine/render/screen_rect.h"

namespace eng {

// Who sends the page's pixels to the GPU: each keeps its own record of the rows changed.
enum class GlyphUpload { Texture, Overlay, count };

class GlyphPage {
public:
    static constexpr int bandRows = 1024;

    explicit GlyphPage(int width = 2048, int height = 256);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Grows whenever pixels change, so an uploaded texture knows it is stale.
    std::uint32_t revision() const { return revision_; }

    // Finds room for a w x h block with at least one empty pixel round it. False when it
    // cannot fit even at the page's largest size.
    bool place(int w, int h, int& x, int& y);
    // Copies `h` rows of `w` bytes, `pitch` bytes apart, to the block at (x, y).
    void write(int x, int y, int w, int h, const std::uint8_t* rows, int pitch);

    // Texture coordinates (origin top-left, like the rows) of a point inside a block of full
    // coverage: a quad drawn with it is plain colour.
    Vec2 solidUv() const;

    // Whether a block found no room since the last clear() although the page is at its largest
    // (a block too big for any page does not count).
    bool full() const { return full_; }
    // Every block goes; the page keeps its size and its full block, and every row counts as
    // changed for each uploader.
    void clear();

    // Rows changed since `who` last called markUploaded, [first, end); empty when first >= end.
    int dirtyFirst(GlyphUpload who) const { return dirty_[index(who)].first; }
    int dirtyEnd(GlyphUpload who) const { return dirty_[index(who)].end; }
    void markUploaded(GlyphUpload who) { dirty_[index(who)] = {}; }

private:
    struct Rows {
        int first = 0;
        int end = 0;
    };
    static int index(GlyphUpload who) { return static_cast<int>(who); }
    void touch(int firstRow, int endRow);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint32_t revision_ = 1;
    int shelfX_ = 1;
    int shelfY_ = 1;
    int shelfHeight_ = 0;
    int solidX_ = 0;
    int solidY_ = 0;
    bool full_ = false;
    Rows dirty_[static_cast<int>(GlyphUpload::count)];
};

}  // namespace eng
