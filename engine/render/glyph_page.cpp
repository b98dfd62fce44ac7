/*
 * Packs rectangular blocks into a growing single-channel image and records which rows changed. A
 * caller gets a position from place, then fills it with write; clear starts the packing over and
 * puts the full-coverage block in first. Both growth and writes go through touch, which updates
 * each uploader's row range and the shared revision.
 */
#include "engine/render/glyph_page.h"

#include <algorithm>
#include <cstring>

namespace eng {
namespace {

constexpr int padding = 1;          // empty pixels between blocks, so filtering never bleeds
constexpr int maxPageSide = 8192;   // pixels
constexpr int solidSide = 4;        // pixels of the full-coverage block

}  // namespace

GlyphPage::GlyphPage(int width, int height) : width_(width), height_(height) { clear(); }

void GlyphPage::clear() {
    pixels_.assign(static_cast<size_t>(width_) * height_, 0);
    shelfX_ = padding;
    shelfY_ = padding;
    shelfHeight_ = 0;
    full_ = false;
    // The revision goes on rising rather than starting over, so a texture made before the clear is
    // seen as stale.
    touch(0, height_);
    if (place(solidSide, solidSide, solidX_, solidY_)) {
        const std::uint8_t full[solidSide] = {255, 255, 255, 255};
        for (int row = 0; row < solidSide; ++row) write(solidX_, solidY_ + row, solidSide, 1, full, solidSide);
    }
}

// The result depends on the height, so it must be asked for again after growth: with the block at
// row 1, v is 3/256 at first and 3/512 after one doubling.
Vec2 GlyphPage::solidUv() const {
    // The middle of the block: every texel a bilinear lookup there reads is full.
    return {(static_cast<float>(solidX_) + solidSide * 0.5f) / static_cast<float>(width_),
            (static_cast<float>(solidY_) + solidSide * 0.5f) / static_cast<float>(height_)};
}

bool GlyphPage::place(int w, int h, int& x, int& y) {
    // Too big for any page, so full_ stays unset: clearing would not help.
    if (w + 2 * padding > width_ || h + 2 * padding > bandRows) return false;
    if (shelfX_ + w + padding > width_) {   // next shelf
        shelfY_ += shelfHeight_ + padding;
        shelfX_ = padding;
        shelfHeight_ = 0;
    }
    const int bandEnd = (shelfY_ / bandRows + 1) * bandRows;
    // With shelfY_ 1000 and h 30, 1031 passes 1024, so the shelf moves to 1025. One move is
    // enough, as h is at most 1022.
    if (shelfY_ + h + padding > bandEnd) {   // the shelf would cross into the next band
        shelfY_ = bandEnd + padding;
        shelfX_ = padding;
        shelfHeight_ = 0;
    }
    while (shelfY_ + h + padding > height_) {   // grow downwards; placed blocks keep their place
        if (height_ * 2 > maxPageSide) {
            full_ = true;
            return false;
        }
        const int oldHeight = height_;
        height_ *= 2;
        // The width never changes, so existing pixels keep their index and the new rows are zero.
        pixels_.resize(static_cast<size_t>(width_) * height_, 0);
        touch(oldHeight, height_);
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + padding;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

// Does no bounds check: the block must lie inside the page, as one from place does.
void GlyphPage::write(int x, int y, int w, int h, const std::uint8_t* rows, int pitch) {
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[static_cast<size_t>(y + row) * width_ + x],
                    rows + static_cast<std::ptrdiff_t>(row) * pitch, static_cast<size_t>(w));
    touch(y, y + h);
}

void GlyphPage::touch(int firstRow, int endRow) {
    for (Rows& d : dirty_) {
        // An empty record is replaced, since merging with its 0 would stretch the range to the
        // top. Otherwise one range covers both: 10 to 14 and 40 to 44 become 10 to 44.
        if (d.first >= d.end) {
            d = {firstRow, endRow};
        } else {
            d.first = std::min(d.first, firstRow);
            d.end = std::max(d.end, endRow);
        }
    }
    ++revision_;
}

}  // namespace eng
