#include "engine/ui/ui_raw_image.h"

#include "engine/render/camera_component.h"
#include "engine/render/overlay.h"
#include "engine/ui/ui_layout.h"

namespace eng {

TextureId UiRawImage::shownTexture() const {
    if (const Camera* c = camera.get()) return c->targetTexture();
    return texture;
}

void UiRawImage::paint(UiPaintContext& context, const UiNode& node) const {
    // An image of a camera that is switched off shows nothing rather than its last picture.
    if (const Camera* c = camera.get(); c && !c->isActiveAndEnabled()) return;
    OverlayQuad q;
    q.rect = node.box;
    q.color = drawColor();
    q.texture = shownTexture();
    q.uv = {uvRect.x, uvRect.y, uvRect.z, uvRect.w};
    q.rotation = node.rotation;
    q.pivot = node.pivot;
    context.overlay.drawQuad(q);
}

}  // namespace eng
