#pragma once
// Which of the 32 layers collide with which. Symmetric; every pair collides by default.
#include <array>
#include <cstdint>

namespace eng {

inline constexpr int kLayerCount = 32;
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

class LayerMatrix {
public:
    // Whether colliders on layers a and b touch. Layers outside 0..31 collide with nothing.
    bool collides(int a, int b) const {
        if (!valid(a) || !valid(b)) return false;
        return (rows_[static_cast<std::size_t>(a)] >> b) & 1u;
    }
    // Bit mask of the layers that layer a collides with (the mask its ray casts use).
    std::uint32_t mask(int layer) const { return valid(layer) ? rows_[static_cast<std::size_t>(layer)] : 0u; }
    void setCollides(int a, int b, bool collide);

    static bool valid(int layer) { return layer >= 0 && layer < kLayerCount; }

private:
    std::array<std::uint32_t, kLayerCount> rows_ = filled();
    static constexpr std::array<std::uint32_t, kLayerCount> filled() {
        std::array<std::uint32_t, kLayerCount> rows{};
        rows.fill(kAllLayers);
        return rows;
    }
};

}  // namespace eng
