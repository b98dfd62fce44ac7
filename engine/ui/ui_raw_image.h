#pragma once
// A texture shown as it is, typically a camera's render target (Renderer::renderTargetTexture).
// The texture is set by code; without one the rect shows its colour.
#include "engine/render/render_ids.h"
#include "engine/ui/ui_graphic.h"

namespace eng {

class UiRawImage : public UiGraphic {
public:
    TextureId texture{};
    Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};   // x, y, width, height of the texture shown (origin bottom-left)

    void paint(UiPaintContext& context, const UiNode& node) const override;
};

}  // namespace eng
