/*
 * Converts between PNG files and bottom-up RGBA8 images through libpng. Both directions follow the
 * same path: open the file, create the libpng structs, set an error landing point, transfer all
 * rows through a table of row pointers, then destroy the structs. The row table does the vertical
 * flip, so no pixels are moved separately. libpng reports errors by a long jump, which each
 * function turns into a RenderError after freeing the structs.
 */
#include "engine/render/png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/render/render_error.h"

namespace eng {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// libpng requires that an error handler never returns. The message is stored in the caller's
// string first, then control jumps to the setjmp in readPng() or writePng().
void pngError(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text) *text = message;
    png_longjmp(png, 1);
}
void pngWarning(png_structp, png_const_charp) {}

}  // namespace

Image readPng(const std::string& path) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) throw RenderError(path + ": cannot open for reading");
    png_byte signature[8] = {};
    if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0)
        throw RenderError(path + ": not a PNG file");

    std::string failure;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        // libpng's destroy functions accept null structs, so this covers a failure of either
        // creation call.
        png_destroy_read_struct(&png, &info, nullptr);
        throw RenderError(path + ": out of memory reading PNG");
    }
    Image image;
    std::vector<png_bytep> rows;
    // setjmp returns 0 when first called and nonzero when pngError() jumps back. It must be set
    // before any libpng call below that can fail.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw RenderError(path + ": bad PNG data (" + failure + ")");
    }
    png_init_io(png, file.get());
    // The signature check has already consumed these 8 bytes, so libpng must not expect them
    // again.
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    // Whatever is stored, deliver 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    // colorType describes the stored file. Palette images need no case here, since png_set_expand
    // already turns them into RGB.
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Adds opaque alpha only where the image has none; existing transparency is kept.
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Applies the transforms requested above, so they must all come before it. Rows are then width
    // * 4 bytes, the spacing the row table relies on.
    png_read_update_info(png, info);

    image.resize(static_cast<int>(width), static_cast<int>(height));
    rows.resize(height);
    // Top file row goes to the last image row: images are stored bottom row first.
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = image.data() + static_cast<size_t>(height - 1 - y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

void writePng(const std::string& path, const Image& image) {
    if (image.empty()) throw RenderError(path + ": no pixels to write");
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file) throw RenderError(path + ": cannot open for writing");

    std::string failure;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        throw RenderError(path + ": out of memory writing PNG");
    }
    std::vector<png_bytep> rows(static_cast<size_t>(image.height()));
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw RenderError(path + ": cannot write PNG (" + failure + ")");
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int height = image.height();
    // The same flip as in reading: with height 3, file row 0 comes from image row 2. The
    // const_cast only satisfies libpng's row type, as writing does not modify the pixels.
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(
            image.data() + static_cast<size_t>(height - 1 - y) * image.width() * 4);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may fail only when flushed, and FileCloser ignores the result of fclose, so
    // the check is made here.
    if (std::fflush(file.get()) != 0) throw RenderError(path + ": cannot write PNG (disk full?)");
}

}  // namespace eng
