#pragma once
// A texture shown as it is, typically a camera's render target (Renderer::renderTargetTexture).
// The texture is set by code; without one the rect shows its colour.
#include "engine/core/handle.h"
#include "engine/render/render_ids.h"
#include "engine/ui/ui_graphic.h"

namespace eng {

class Camera;

class UiRawImage : public UiGraphic {
public:
    TextureId texture{};
    // When set, the image shows what this camera draws into (a camera with a target size),
    // followed frame by frame, in place of `texture`.
    Ref<Camera> camera;
    Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};   // x, y, width, height of the texture shown (origin bottom-left)

    // The texture drawn: the camera's when there is one, else `texture`.
    TextureId shownTexture() const;

    void paint(UiPaintContext& context, const UiNode& node) const override;
};

}  // namespace eng
