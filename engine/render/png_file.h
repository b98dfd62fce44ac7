#pragma once
// Reading and writing PNG files (libpng). Any PNG colour type is read as RGBA8.
#include <string>

#include "engine/render/image.h"

namespace eng {

// Throws RenderError naming the file when it cannot be opened or is not a PNG.
Image readPng(const std::string& path);

// Throws RenderError naming the file when it cannot be written.
void writePng(const std::string& path, const Image& image);

}  // namespace eng
