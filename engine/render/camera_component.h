#pragma once
// A camera on its object: it looks along the object's +z with its +y up. Draws to the screen,
// or into a texture of `targetSize` pixels that the UI can show (targetTexture()).
#include <cstdint>

#include "engine/core/component.h"
#include "engine/render/camera_math.h"

namespace eng {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;                   // degrees, vertical
    float nearClipPlane = 0.3f;                  // metres
    float farClipPlane = 1000.0f;                // metres
    ClearMode clearFlags = ClearMode::Color;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    float depth = 0.0f;                          // cameras draw in increasing depth
    Vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};           // viewport: x, y, width, height as fractions
    int cullingMask = -1;                        // bit per layer; -1 every layer
    bool useOcclusionCulling = true;             // kept for content; frustum culling is always on
    bool orthographic = false;
    float orthographicSize = 5.0f;               // metres, half the view height
    bool shadows = true;                         // draws the sun's shadows
    Vec2 targetSize{0.0f, 0.0f};                 // pixels; 0: the screen
    bool mirrored = false;                       // draws the world reflected in a level plane ...
    float mirrorHeight = 0.0f;                   // ... at this height (metres)
    TextureId reflection{};                      // set each frame by a MirrorCamera under it (CameraDesc)

    void awake() override;
    void onDestroy() override;

    // This frame's description of the camera, posed by its transform.
    CameraDesc desc() const;
    // Pixels of what it draws into (its texture or the screen).
    glm::ivec2 pixelSize() const;
    // Screen points are pixels (origin bottom-left) with z metres in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screenPoint) const;
    Vec3 worldToScreenPoint(Vec3 worldPoint) const;
    Ray screenPointToRay(Vec2 screenPoint) const;

    // Draws into a new texture of `size` pixels from now on (0: the screen again).
    void setTargetSize(Vec2 size);

    // The texture it draws into; none when it draws to the screen.
    TextureId targetTexture() const;
    RenderTargetId target() const;

private:
    RenderTargetId target_{};
    std::uint64_t targetSerial_ = 0;   // the renderer target_ was made in
};

}  // namespace eng
