/*
 * Draws an image as overlay quads. The sprite name is looked up on each paint, and a simple image
 * becomes one quad with the node's box, pivot and rotation. A filled image is first split into up
 * to four pieces, which then get the same colour and texture.
 */
#include "engine/ui/ui_image.h"

#include "engine/render/overlay.h"
#include "engine/ui/ui_fill.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_sprites.h"

namespace eng {

void UiImage::paint(UiPaintContext& context, const UiNode& node) const {
    const UiSprite* s = context.sprites.tryFind(sprite);
    const TextureId texture = s ? s->texture : TextureId{};
    const ScreenRect uv = s ? s->uv : ScreenRect{0.0f, 0.0f, 1.0f, 1.0f};
    const Color c = drawColor();

    if (type == ImageType::Simple) {
        OverlayQuad q;
        q.rect = node.box;
        q.color = c;
        q.texture = texture;
        q.uv = uv;
        q.rotation = node.rotation;
        q.pivot = node.pivot;
        context.overlay.drawQuad(q);
        return;
    }

    const FillPieces pieces = fillPieces(node.box, uv, fillMethod, fillOrigin, fillAmount, fillClockwise);
    const Vec2 turnAt{node.box.x + node.box.width * node.pivot.x, node.box.y + node.box.height * node.pivot.y};
    for (int i = 0; i < pieces.count; ++i) {
        FillPiece p = pieces.pieces[i];
        p.quad.color = c;
        p.quad.texture = texture;
        if (p.clipped) {
            // Clip rects are upright: a radial gauge is drawn unturned.
            context.overlay.pushClip(p.clip);
            context.overlay.drawQuad(p.quad);
            context.overlay.popClip();
            continue;
        }
        // Turn each piece about the image's pivot, like the whole image.
        if (node.rotation != 0.0f && !p.quad.rect.empty()) {
            p.quad.rotation = node.rotation;
            // Pivots are fractions of the piece, so they can pass 1: a box at x 100, 200 wide,
            // with pivot 0.5 and a quarter filled from the left has a piece 50 wide, and (200 -
            // 100) / 50 = 2.
            p.quad.pivot = {(turnAt.x - p.quad.rect.x) / p.quad.rect.width,
                            (turnAt.y - p.quad.rect.y) / p.quad.rect.height};
        }
        context.overlay.drawQuad(p.quad);
    }
}

}  // namespace eng
