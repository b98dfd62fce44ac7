// PNG files: pixels survive a round trip, rows are stored bottom-up in memory, failures name the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <png.h>

#include "engine/render/png_file.h"
#include "engine/render/render_error.h"

namespace eng {
namespace {

// Writes small images into the temporary directory and reads them back, once with readPng and once
// with libpng directly. The second way is needed because a writer and a reader that both had the
// rows upside down would still agree with each other. The last test turns to files that cannot be
// read or written and looks at the errors.
std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("kaasu_render_" + name)).string();
}

TEST(PngFile, RoundTripKeepsEveryPixelAndTheRowOrder) {
    Image image(5, 3);
    // Red follows the column and green the row, so swapped axes or flipped rows show up: pixel (4,
    // 2) becomes {200, 200, 7, 251}.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.set(x, y, {static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 100), 7,
                             static_cast<std::uint8_t>(255 - x)});
    const std::string path = tempPath("roundtrip.png");
    writePng(path, image);
    const Image back = readPng(path);
    // The sizes are asserted, so a wrong one ends the test before back is read outside its bounds.
    ASSERT_EQ(back.width(), 5);
    ASSERT_EQ(back.height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(back.at(x, y), image.at(x, y)) << x << "," << y;
    std::filesystem::remove(path);
}

TEST(PngFile, TheFileStartsWithTheTopRow) {
    Image image(1, 2);
    image.set(0, 0, {255, 0, 0, 255});   // bottom: red
    image.set(0, 1, {0, 0, 255, 255});   // top: blue
    const std::string path = tempPath("rows.png");
    writePng(path, image);
    // Read back with libpng's own simple reader, which knows nothing of our row order.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&png, path.c_str()));
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rows(PNG_IMAGE_SIZE(png));
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, rows.data(), 0, nullptr));
    // The image is one pixel wide with four bytes per pixel, so file row 0 fills bytes 0 to 3 with
    // its blue at 2, and row 1 begins with its red at 4.
    EXPECT_EQ(rows[2], 255) << "file row 0 is blue";
    EXPECT_EQ(rows[4], 255) << "file row 1 is red";
    std::filesystem::remove(path);
}

TEST(PngFile, FailuresNameTheFile) {
    const std::string notPng = tempPath("not.png");
    std::ofstream(notPng) << "hello";
    // One path fails because there is no file, the other because the file holds plain text; both
    // errors must contain the path.
    for (const std::string& path : {tempPath("missing.png"), notPng}) {
        try {
            readPng(path);
            FAIL() << "expected RenderError for " << path;
        } catch (const RenderError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(writePng("/nonexistent-dir/x.png", Image(1, 1)), RenderError);
    std::filesystem::remove(notPng);
}

}  // namespace
}  // namespace eng
