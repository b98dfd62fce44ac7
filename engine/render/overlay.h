#pragma once
// 2D drawing over the 3D picture, for the UI layer: rects, images and text in screen pixels
// (origin bottom-left), painted in the order given, each inside the clip rect current when it
// was added. Kept from frame to frame without allocating: clear() keeps the storage.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/render_ids.h"
#include "engine/render/screen_rect.h"
#include "engine/render/text_style.h"

namespace eng {

struct OverlayQuad {
    ScreenRect rect;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    TextureId texture{};                    // none: plain colour
    ScreenRect uv{0.0f, 0.0f, 1.0f, 1.0f};  // part of the texture, origin bottom-left
    float rotation = 0.0f;                  // degrees, counter-clockwise, about the pivot
    Vec2 pivot{0.5f, 0.5f};                 // fractions of the rect
};

enum class OverlayKind { Quad, Text };

struct OverlayCommand {
    OverlayKind kind = OverlayKind::Quad;
    OverlayQuad quad;         // Quad: all of it; Text: quad.rect is the text's rect
    TextStyle style;          // Text only
    std::uint32_t textBegin = 0;
    std::uint32_t textLength = 0;
    bool clipped = false;
    ScreenRect clip;
};

class Overlay {
public:
    void clear();

    // False while the frame being collected will not be drawn (a run without a display): the
    // UI then skips painting into it. Commands added anyway are taken and dropped as usual.
    bool shown = true;

    void drawQuad(const OverlayQuad& quad);
    void drawRect(const ScreenRect& rect, Color color);
    void drawImage(const ScreenRect& rect, TextureId texture, Color tint = {},
                   const ScreenRect& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    // A line from a to b, `width` pixels thick.
    void drawLine(Vec2 a, Vec2 b, float width, Color color);
    void drawText(std::string_view text, const ScreenRect& rect, const TextStyle& style);

    // Later commands draw only inside `rect` (and inside any clip already pushed).
    void pushClip(const ScreenRect& rect);
    void popClip();

    const std::vector<OverlayCommand>& commands() const { return commands_; }
    std::string_view text(const OverlayCommand& c) const {
        return std::string_view(text_).substr(c.textBegin, c.textLength);
    }

private:
    void add(OverlayCommand c);

    std::vector<OverlayCommand> commands_;
    std::string text_;
    std::vector<ScreenRect> clips_;
};

}  // namespace eng
