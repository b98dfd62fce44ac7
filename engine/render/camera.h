#pragma once
// A camera as the renderer sees it for one frame: pose, lens, what it clears to, where it draws.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/render_ids.h"

namespace eng {

enum class ClearMode {
    Color,       // clear colour and depth
    DepthOnly,   // keep what earlier cameras drew, clear depth
    Nothing,
};

// A part of the target in fractions of its size, origin bottom-left.
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

struct CameraDesc {
    Vec3 position{0.0f};
    Quat rotation = identityRotation();   // looks along its own +z, up is its +y
    float fieldOfView = 60.0f;            // degrees, vertical
    float nearClip = 0.3f;                // metres
    float farClip = 1000.0f;              // metres
    bool orthographic = false;
    float orthographicSize = 5.0f;        // metres: half the view's height when orthographic
    Color clearColor{0.19f, 0.3f, 0.47f, 1.0f};
    ClearMode clear = ClearMode::Color;
    float depth = 0.0f;                   // cameras draw in increasing depth order
    ViewportRect viewport{};
    RenderTargetId target{};              // none: the screen
    std::uint32_t cullingMask = 0xffffffffu;   // bit per layer; objects of other layers are skipped
    bool occlusionCulling = true;         // kept for content; frustum culling is always done
    bool shadows = true;                  // renders the sun's shadow map for this camera
    // Draws the world reflected in the level plane at `mirrorHeight` (as a glossy floor shows it).
    bool mirrored = false;
    float mirrorHeight = 0.0f;            // metres
    // A picture of this view drawn earlier in the frame by a mirrored camera (of the same pixel
    // size): reflective surfaces (Material::reflectivity) show it where they are drawn, so the
    // reflection appears on them alone and behind everything in front of them. None: no reflection.
    TextureId reflection{};
};

}  // namespace eng
