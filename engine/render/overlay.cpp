/*
 * Records drawing calls as a flat command list for a later pass to read. The draw methods fill a
 * command and pass it to add, which stamps it with the current clip.
 */
#include "engine/render/overlay.h"

#include <cmath>

namespace eng {

void Overlay::clear() {
    commands_.clear();
    text_.clear();
    clips_.clear();
}

void Overlay::add(OverlayCommand c) {
    if (!clips_.empty()) {
        c.clipped = true;
        c.clip = clips_.back();
    }
    commands_.push_back(c);
}

void Overlay::drawQuad(const OverlayQuad& quad) {
    OverlayCommand c;
    c.quad = quad;
    add(c);
}

void Overlay::drawRect(const ScreenRect& rect, Color color) {
    OverlayQuad q;
    q.rect = rect;
    q.color = color;
    drawQuad(q);
}

void Overlay::drawImage(const ScreenRect& rect, TextureId texture, Color tint, const ScreenRect& uv) {
    OverlayQuad q;
    q.rect = rect;
    q.color = tint;
    q.texture = texture;
    q.uv = uv;
    drawQuad(q);
}

void Overlay::drawLine(Vec2 a, Vec2 b, float width, Color color) {
    // The line is a level rectangle around its midpoint, turned about its centre: (0, 0) to (0,
    // 10) with width 2 becomes x = -5, y = 4, 10 by 2, turned 90 degrees.
    const Vec2 d = b - a;
    const float length = glm::length(d);
    if (length <= 0.0f) return;
    OverlayQuad q;
    const Vec2 mid = (a + b) * 0.5f;
    q.rect = {mid.x - length * 0.5f, mid.y - width * 0.5f, length, width};
    q.rotation = glm::degrees(std::atan2(d.y, d.x));
    q.color = color;
    drawQuad(q);
}

void Overlay::drawText(std::string_view text, const ScreenRect& rect, const TextStyle& style) {
    if (text.empty()) return;
    OverlayCommand c;
    c.kind = OverlayKind::Text;
    c.quad.rect = rect;
    c.style = style;
    // An offset stays valid when text_ grows and moves, where a pointer would not.
    c.textBegin = static_cast<std::uint32_t>(text_.size());
    c.textLength = static_cast<std::uint32_t>(text.size());
    text_.append(text);
    add(c);
}

void Overlay::pushClip(const ScreenRect& rect) {
    // Storing the intersection means the top entry already includes the clips below it.
    clips_.push_back(clips_.empty() ? rect : ScreenRect::intersection(clips_.back(), rect));
}

void Overlay::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

}  // namespace eng
