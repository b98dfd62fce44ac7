#pragma once
// What a surface looks like: a shader chosen by name, a colour, an optional texture.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/render_ids.h"

namespace eng {

enum class ShaderKind {
    Standard,       // "Standard": lit by the sun, point lights and ambient; casts and takes shadows
    UnlitColor,     // "Unlit/Color": the colour as it is
    UnlitTexture,   // "Unlit/Texture": texture times colour, no lighting
    Transparent,    // "Transparent": lit like Standard, alpha-blended, drawn after opaque surfaces
};

// Null for a name no shader has.
std::optional<ShaderKind> tryShaderFromName(std::string_view name);
// Throws RenderError: unknown shader "Name".
ShaderKind shaderFromName(std::string_view name);
std::string_view shaderName(ShaderKind kind);

struct Material {
    std::string name = "Default";
    ShaderKind shader = ShaderKind::Standard;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    TextureId texture{};                 // none: plain white
    Vec2 textureScale{1.0f, 1.0f};       // repeats per unit of texture coordinate
    Vec2 textureOffset{0.0f, 0.0f};      // in texture coordinates
    float smoothness = 0.2f;             // 0 matte .. 1 glossy highlight (lit shaders)
    // Pushes the surface back in depth by this many depth slopes (and as many depth-buffer steps):
    // a base layer drawn with it stays behind the layers laid on or just under it, instead of
    // fighting them for the pixels. 0 draws the surface where it is.
    float depthOffset = 0.0f;
    // How much of the camera's reflection picture (CameraDesc::reflection) shows on the surface,
    // 0 none .. 1 a perfect mirror: a glossy floor under a mirrored camera. Lit shaders only.
    float reflectivity = 0.0f;

    bool blended() const { return shader == ShaderKind::Transparent; }
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef makeMaterial(Material m = {}) { return std::make_shared<Material>(std::move(m)); }

}  // namespace eng
