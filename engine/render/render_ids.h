#pragma once
// Handles to resources the renderer owns (meshes, textures, render targets). A handle is an
// index and a generation packed in 32 bits; 0 is "none". Destroying a resource bumps its slot's
// generation, so an old handle reads as missing instead of naming whatever reuses the slot.
#include <cstdint>

namespace eng {

template <class Tag>
struct RenderId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RenderId&) const = default;
};

using MeshId = RenderId<struct MeshTag>;
using TextureId = RenderId<struct TextureTag>;
using RenderTargetId = RenderId<struct RenderTargetTag>;

}  // namespace eng
