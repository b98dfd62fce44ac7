/*
 * Bakes fonts into an ImGui atlas, feeds ImGui one pointer, and rewrites its triangles as overlay
 * quads. A size that font() cannot match exactly is noted in a list, which the next rebuild()
 * bakes and, given a renderer, uploads as a texture. The texture's id travels through the atlas
 * into ImGui's draw commands, where writeGuiDrawData reads it back. ImGui measures y downwards and
 * the overlay upwards, so positions, clip rects, texture rows and v coordinates are each flipped
 * along the way. The flat style has to be in force for shapes to arrive as rectangles.
 */
#include "engine/ui/imgui_backend.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/render/overlay.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {

constexpr float sameSpot = 0.01f;   // pixels: vertices this close are the same corner

// Uses ImGui's own shift constants because the channel order inside the packed colour depends on
// how ImGui is configured.
Color toColor(ImU32 c) {
    return {static_cast<float>((c >> IM_COL32_R_SHIFT) & 0xFF) / 255.0f,
            static_cast<float>((c >> IM_COL32_G_SHIFT) & 0xFF) / 255.0f,
            static_cast<float>((c >> IM_COL32_B_SHIFT) & 0xFF) / 255.0f,
            static_cast<float>((c >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f};
}

// Undoes the cast rebuild() makes when it stores the texture id in the atlas.
TextureId toTexture(ImTextureID id) {
    return TextureId{static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(id))};
}

Vec2 toScreen(const ImVec2& p, float screenHeight) { return {p.x, screenHeight - p.y}; }

// Corners a, b, c, d in order around a rectangle (any turn)?
bool isRectangle(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const Vec2 ab = b - a;
    const Vec2 ad = d - a;
    // The diagonals of a parallelogram share their midpoint, so a + c must equal b + d.
    if (glm::length(a + c - b - d) > sameSpot) return false;   // not a parallelogram
    const float la = glm::length(ab);
    const float lb = glm::length(ad);
    if (la < sameSpot || lb < sameSpot) return false;
    // Scaled by both side lengths, the test bounds the cosine of the corner at 0.001, about 0.06
    // degrees off square whatever the size.
    return std::fabs(glm::dot(ab, ad)) <= 1e-3f * la * lb;      // a right angle
}

}  // namespace

GuiFonts::GuiFonts(std::string fontFile) : file_(std::move(fontFile)) {}

// Returns null until the first rebuild. With 14 and 20 baked, a request for 17.4 rounds to 17;
// both gaps are 3, the strict comparison keeps the earlier 14, and 17 is noted for baking.
ImFont* GuiFonts::font(float pixels) {
    const int want = static_cast<int>(std::lround(std::clamp(pixels, minPixels, maxPixels)));
    ImFont* best = nullptr;
    int bestGap = 1 << 30;
    for (std::size_t i = 0; i < sizes_.size(); ++i) {
        const int gap = std::abs(sizes_[i] - want);
        if (gap < bestGap) {
            bestGap = gap;
            best = fonts_[i];
        }
    }
    // Noted sizes count towards the limit too, so one frame asking for many sizes cannot push the
    // atlas past maxSizes.
    if (bestGap != 0 && sizes_.size() + wanted_.size() < maxSizes &&
        std::find(wanted_.begin(), wanted_.end(), want) == wanted_.end())
        wanted_.push_back(want);
    return best;
}

bool GuiFonts::rebuild(ImFontAtlas& atlas, Renderer* renderer) {
    // A different renderer needs its own upload even when no new size was asked for, since the
    // texture id belongs to the renderer that created it.
    const bool textureStale = renderer && textureOwner_ != renderer;
    if (!needsRebuild() && !textureStale) return false;
    if (!fileRead_) {
        // Set before reading, so a missing file is tried and warned about once, not at every
        // rebuild.
        fileRead_ = true;
        std::ifstream in(file_, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (bytes_.empty()) logWarning("immediate GUI: cannot read font " + file_ + ": using the built-in font");
    }
    for (int w : wanted_)
        if (std::find(sizes_.begin(), sizes_.end(), w) == sizes_.end()) sizes_.push_back(w);
    wanted_.clear();
    // Guarantees at least one font, so font() has something to return after the first rebuild.
    if (sizes_.empty()) sizes_.push_back(14);
    std::sort(sizes_.begin(), sizes_.end());

    // Clearing the atlas invalidates every ImFont pointer handed out before, so fonts_ is refilled
    // in the order of sizes_, which font() indexes in parallel.
    atlas.Clear();
    fonts_.clear();
    for (int px : sizes_) {
        ImFontConfig config;
        config.SizePixels = static_cast<float>(px);
        config.OversampleH = 1;   // glyphs are placed on whole pixels
        config.PixelSnapH = true;
        ImFont* f = nullptr;
        if (!bytes_.empty()) {
            // bytes_ keeps ownership because the same data serves each size and later rebuilds;
            // otherwise the atlas would free memory that belongs to the vector.
            config.FontDataOwnedByAtlas = false;
            f = atlas.AddFontFromMemoryTTF(bytes_.data(), static_cast<int>(bytes_.size()), static_cast<float>(px),
                                           &config);
        } else {
            f = atlas.AddFontDefault(&config);
        }
        fonts_.push_back(f);
    }
    atlas.Build();

    if (renderer) {
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
        Image image(width, height);
        // ImGui's rows run top down; ours bottom up (writeGuiDrawData flips v to match).
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        for (int y = 0; y < height; ++y)
            std::copy_n(pixels + row * static_cast<std::size_t>(y), row,
                        image.data() + row * static_cast<std::size_t>(height - 1 - y));
        // An id from another renderer means nothing to this one, so only its own old texture is
        // destroyed.
        if (texture_ && textureOwner_ == renderer) renderer->destroyTexture(texture_);
        TextureSettings settings;
        settings.repeat = false;
        settings.filtered = false;   // glyphs are drawn at the size they were baked
        texture_ = renderer->createTexture(image, settings);
        textureOwner_ = renderer;
    } else {
        // Without a renderer the fonts can still be measured. The null owner makes the first call
        // that does bring a renderer rebuild and upload.
        texture_ = {};
        textureOwner_ = nullptr;
    }
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture_.value)));
    built_ = true;
    return true;
}

// Anti-aliasing adds fringe triangles and rounding adds fans, neither of which writeGuiDrawData
// can turn into quads.
void applyGuiStyle(ImGuiStyle& style) {
    style.AntiAliasedLines = false;
    style.AntiAliasedLinesUseTex = false;
    style.AntiAliasedFill = false;
    style.WindowRounding = 0.0f;
    style.FrameRounding = 0.0f;
    style.GrabRounding = 0.0f;
    style.ChildRounding = 0.0f;
    style.PopupRounding = 0.0f;
    style.ScrollbarRounding = 0.0f;
    style.TabRounding = 0.0f;
    style.WindowBorderSize = 0.0f;
    style.FrameBorderSize = 0.0f;
    // Zero padding and spacing keep ImGui from shifting or widening what callers place at exact
    // pixels.
    style.WindowPadding = ImVec2(0.0f, 0.0f);
    style.WindowMinSize = ImVec2(1.0f, 1.0f);
    style.ItemSpacing = ImVec2(0.0f, 0.0f);
    style.TouchExtraPadding = ImVec2(0.0f, 0.0f);
}

void feedGuiPointer(ImGuiIO& io, const Input& input, Vec2 screen, float deltaSeconds) {
    io.DisplaySize = ImVec2(screen.x, screen.y);
    // ImGui asserts on a time step of zero, so a paused frame still advances a little.
    io.DeltaTime = std::max(deltaSeconds, 1.0e-4f);
    Vec2 at = input.mousePosition();
    bool down = false;
    if (input.touchCount() > 0) {
        const Touch& t = input.touch(0);
        at = t.position;
        // An ended touch still supplies its position with the button up, so ImGui sees the release
        // where the finger lifted.
        down = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    }
    // This flips pixel rows, hence the extra 1: on a 720 pixel screen row 0 becomes 719. toScreen
    // flips edges and has no such offset.
    io.MousePos = ImVec2(at.x, screen.y - 1.0f - at.y);   // the inverse of Input::fromWindow
    for (bool& b : io.MouseDown) b = false;
    io.MouseDown[0] = down;
}

GuiDrawStats writeGuiDrawData(const ImDrawData& data, float screenHeight, Overlay& out) {
    GuiDrawStats stats;
    const float screenWidth = data.DisplaySize.x;
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) continue;
            // ClipRect holds left, top, right and bottom. On a 100 pixel high screen, top 10 and
            // bottom 30 become y 70 and height 20.
            const ScreenRect clip{cmd.ClipRect.x, screenHeight - cmd.ClipRect.w, cmd.ClipRect.z - cmd.ClipRect.x,
                                  cmd.ClipRect.w - cmd.ClipRect.y};
            if (clip.empty()) continue;
            // A clip covering the whole screen is not pushed; the same flag guards the pop below,
            // so the two stay paired.
            const bool clipped = clip.x > 0.0f || clip.y > 0.0f || clip.right() < screenWidth || clip.top() < screenHeight;
            if (clipped) out.pushClip(clip);
            const TextureId texture = toTexture(cmd.TextureId);
            const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset;
            // Indices are relative to the command's own vertex offset, so both offsets must be
            // applied.
            const ImDrawVert* vtx = list.VtxBuffer.Data + cmd.VtxOffset;
            const unsigned count = cmd.ElemCount;
            unsigned k = 0;
            while (k + 3 <= count) {
                // ImGui writes a rectangle as corners 0 1 2 3 and triangles (0 1 2) (0 2 3).
                const bool quadPattern = k + 6 <= count && idx[k + 3] == idx[k] && idx[k + 4] == idx[k + 2];
                const ImDrawVert* v[4] = {&vtx[idx[k]], &vtx[idx[k + 1]], &vtx[idx[k + 2]],
                                          quadPattern ? &vtx[idx[k + 5]] : nullptr};
                Vec2 p[4];
                if (quadPattern)
                    for (int i = 0; i < 4; ++i) p[i] = toScreen(v[i]->pos, screenHeight);
                if (!quadPattern || !isRectangle(p[0], p[1], p[2], p[3])) {
                    ++stats.skippedTriangles;
                    // Only one triangle is dropped, so the next one gets a chance to pair with its
                    // successor.
                    k += 3;
                    continue;
                }
                k += 6;

                OverlayQuad q;
                // The first corner's colour stands for the whole quad.
                q.color = toColor(v[0]->col);
                const Vec2 e1 = p[1] - p[0];
                const Vec2 e2 = p[3] - p[0];
                const bool upright = std::min(std::fabs(e1.x), std::fabs(e1.y)) < sameSpot &&
                                     std::min(std::fabs(e2.x), std::fabs(e2.y)) < sameSpot;
                const Vec2 centre = (p[0] + p[2]) * 0.5f;
                if (upright) {
                    // Taking the extremes makes the result independent of the corner the shape
                    // starts from and the way it winds.
                    const Vec2 lo = glm::min(glm::min(p[0], p[1]), glm::min(p[2], p[3]));
                    const Vec2 hi = glm::max(glm::max(p[0], p[1]), glm::max(p[2], p[3]));
                    q.rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
                } else {
                    const float w = glm::length(e1);
                    const float h = glm::length(e2);
                    // The rect is the shape turned level about its centre, with the first edge as
                    // its width. An edge of (3, 4) gives width 5 and a rotation of about 53
                    // degrees.
                    q.rect = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
                    q.rotation = glm::degrees(std::atan2(e1.y, e1.x));
                }
                // Plain fills use one texel of the atlas for all four corners: draw them untextured.
                const bool plain = v[0]->uv.x == v[2]->uv.x && v[0]->uv.y == v[2]->uv.y;
                if (!plain) {
                    q.texture = texture;
                    // The uv of the corners at the rect's bottom-left and top-right; v flipped.
                    int bottomLeft = 0;
                    int topRight = 0;
                    for (int i = 1; i < 4; ++i) {
                        // With y up, the smallest x + y is the bottom-left corner of an upright
                        // rect and the largest the top-right.
                        if (p[i].x + p[i].y < p[bottomLeft].x + p[bottomLeft].y) bottomLeft = i;
                        if (p[i].x + p[i].y > p[topRight].x + p[topRight].y) topRight = i;
                    }
                    const ImVec2 a = v[bottomLeft]->uv;
                    const ImVec2 b = v[topRight]->uv;
                    // If the bottom corner has v 0.3 and the top 0.2, the flipped range starts at
                    // 0.7 and is 0.1 high, matching the rows rebuild() reversed.
                    q.uv = {a.x, 1.0f - a.y, b.x - a.x, a.y - b.y};
                }
                out.drawQuad(q);
                ++stats.quads;
            }
            if (clipped) out.popClip();
        }
    }
    return stats;
}

}  // namespace eng
