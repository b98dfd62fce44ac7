#pragma once
// An RGBA8 picture in memory. Row 0 is the BOTTOM row, as GL reads and uploads pixels and as
// screen points count y; PNG files (top row first) are flipped when read and written.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    bool operator==(const Rgba8&) const = default;
};

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // Pixel (x, y) with y counted from the bottom row. Unchecked.
    Rgba8 at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    void set(int x, int y, Rgba8 p) { pixels_[static_cast<size_t>(y) * width_ + x] = p; }

    const std::uint8_t* data() const { return reinterpret_cast<const std::uint8_t*>(pixels_.data()); }
    std::uint8_t* data() { return reinterpret_cast<std::uint8_t*>(pixels_.data()); }
    size_t byteSize() const { return pixels_.size() * sizeof(Rgba8); }

    // Resizes without keeping the contents (reuses the storage when it is big enough).
    void resize(int width, int height);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba8> pixels_;
};

inline Rgba8 toRgba8(const Color& c) {
    auto channel = [](float v) {
        return static_cast<std::uint8_t>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

}  // namespace eng
