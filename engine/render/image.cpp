/*
 * Sizes an image's pixel storage as width times height, multiplied as size_t so large pictures
 * don't overflow int.
 */
#include "engine/render/image.h"

namespace eng {

Image::Image(int width, int height, Rgba8 fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void Image::resize(int width, int height) {
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<size_t>(width) * height);
}

}  // namespace eng
