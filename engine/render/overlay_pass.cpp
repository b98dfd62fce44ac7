/*
 * Turns the overlay's commands into textured quads in screen pixels and draws them with blending
 * over the bound framebuffer. A frame starts by collecting the glyphs its text needs, because
 * texture coordinates can be taken only once the glyph page is settled and copied into the image
 * atlas. Cracks are queued next, then the commands in their given order, so later ones cover
 * earlier ones. Rects, pictures and cracks go through one quad path, while text adds its glyph
 * quads directly. Everything gathers in one batcher, which is uploaded once and drawn batch by
 * batch.
 */
#include "engine/render/overlay_pass.h"

#include <cmath>

#include "engine/render/renderer.h"
#include "engine/render/shader_sources.h"
#include "engine/render/text_layout.h"

namespace eng {
namespace {

constexpr float referenceHeight = 720.0f;   // pixels at which crack line widths are given
// Plain colour from the UI atlas's white block costs the rasteriser more a pixel than from a
// one-texel white texture (a smoothed, mipmapped lookup against a plain one): a plain quad this
// big (pixels) is cheaper drawn on its own than in the open batch.
constexpr float bigPlainArea = 4096.0f;

QuadVertex vertex(Vec2 p, Vec2 uv, Rgba8 c) { return {{p.x, p.y, 0.0f}, uv, c}; }

// Whether a quad of a picture reads the same from the picture's place in the image atlas: its
// texture coordinates stay inside the picture (the margin stands in for clamping, not for
// repeats) and it is not drawn so small that a lookup needs a detail level the place lacks.
bool drawsFromAtlas(const OverlayQuad& q, const GpuTexture& t) {
    if (!t.atlas.copied) return false;
    const ScreenRect& uv = q.uv;
    // A negative uv width or height mirrors the picture, so both ends are ordered before the test:
    // x 1 with width -1 spans 0 to 1 and passes.
    if (std::min(uv.x, uv.right()) < 0.0f || std::max(uv.x, uv.right()) > 1.0f) return false;
    if (std::min(uv.y, uv.top()) < 0.0f || std::max(uv.y, uv.top()) > 1.0f) return false;
    // Keeps the divisions below away from zero; such quads use the picture's own texture.
    if (q.rect.width <= 0.0f || q.rect.height <= 0.0f) return false;
    // The axis that shrinks more decides: 256 texels across 64 pixels is 4 texels per pixel, even
    // if the other axis is drawn at 1.
    const float texelsPerPixel = std::max(std::abs(uv.width) * static_cast<float>(t.size.x) / q.rect.width,
                                          std::abs(uv.height) * static_cast<float>(t.size.y) / q.rect.height);
    return texelsPerPixel <= t.atlas.maxTexelsPerPixel;
}

}  // namespace

OverlayPass::OverlayPass() {
    program_ = GlProgram("Overlay", shaders::overlayVertex, shaders::overlayFragment);
    // The sampler reads texture unit 0, so that unit must be the active one when draw() binds a
    // batch's texture.
    program_.bindSampler("uTexture", 0);
    screenSize_ = program_.uniform("uScreenSize");
}

void OverlayPass::addQuad(const OverlayQuad& q, GLuint texture, bool clipped, const ScreenRect& clip) {
    // A 64 x 64 quad just reaches the limit, an 8 x 400 one (3200) stays in the batch. Once
    // `texture` holds the white texture, the plain-colour branch further down is skipped.
    const bool bigPlain = texture == 0 && std::abs(q.rect.width * q.rect.height) >= bigPlainArea;
    if (bigPlain) texture = whiteTexture_;
    quads_.begin(texture ? texture : solidTexture_, false, QuadBlend::Alpha, clipped, clip);
    const Rgba8 c = toRgba8(q.color);
    const ScreenRect& r = q.rect;
    // Bottom-left, top-left, top-right, bottom-right; the texture coordinates below follow the
    // same order.
    Vec2 corners[4] = {{r.x, r.y}, {r.x, r.top()}, {r.right(), r.top()}, {r.right(), r.y}};
    if (q.rotation != 0.0f) {
        // Turned in pixels with y up, so positive angles go counter-clockwise: at 90 degrees an
        // offset of (1, 0) from the pivot becomes (0, 1).
        const Vec2 pivot(r.x + r.width * q.pivot.x, r.y + r.height * q.pivot.y);
        const float a = glm::radians(q.rotation);
        const float cs = std::cos(a);
        const float sn = std::sin(a);
        for (Vec2& p : corners) {
            const Vec2 d = p - pivot;
            p = pivot + Vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
        }
    }
    if (texture == 0) {
        // All four corners share one point of the solid block, so no neighbouring glyph can show
        // in the quad.
        const Vec2 uv = solidUv_;
        quads_.quad(vertex(corners[0], uv, c), vertex(corners[1], uv, c), vertex(corners[2], uv, c),
                    vertex(corners[3], uv, c));
        return;
    }
    const ScreenRect& uv = q.uv;
    quads_.quad(vertex(corners[0], {uv.x, uv.y}, c), vertex(corners[1], {uv.x, uv.top()}, c),
                vertex(corners[2], {uv.right(), uv.top()}, c), vertex(corners[3], {uv.right(), uv.y}, c));
}

void OverlayPass::addText(const Overlay& overlay, const OverlayCommand& c, FontLibrary& fonts,
                          const ImageAtlas& pages) {
    const std::string_view text = overlay.text(c);
    const TextStyle& style = c.style;
    FontAtlas& atlas = fonts.atlas(style.font, style.size);
    const GlyphPage& glyphs = atlas.page();

    // Each call lays out the whole text again, shifted by `offset`; an outlined text is therefore
    // laid out nine times.
    const auto emitPass = [&](Vec2 offset, Color color) {
        const Rgba8 rgba = toRgba8(color);
        layoutText(atlas, text, c.quad.rect, style, [&](const GlyphQuad& g) {
            const ScreenRect r{g.rect.x + offset.x, g.rect.y + offset.y, g.rect.width, g.rect.height};
            // Both corners are mapped with the top-left corner's band, so a glyph's quad stays
            // within one page texture. The batch is chosen per glyph, as neighbours may lie in
            // different bands.
            const int band = pages.glyphBand(glyphs, g.uvTopLeft);
            const Vec2 tl = pages.glyphUv(glyphs, g.uvTopLeft, band);
            const Vec2 br = pages.glyphUv(glyphs, g.uvBottomRight, band);
            quads_.begin(pages.pageTexture(band), false, QuadBlend::Alpha, c.clipped, c.clip);
            quads_.quad(vertex({r.x, r.y}, {tl.x, br.y}, rgba), vertex({r.x, r.top()}, tl, rgba),
                        vertex({r.right(), r.top()}, {br.x, tl.y}, rgba), vertex({r.right(), r.y}, br, rgba));
        });
    };
    if (style.effect == TextEffect::Shadow) {
        emitPass(style.effectDistance, style.effectColor);
    } else if (style.effect == TextEffect::Outline) {
        // Eight copies around the text make an outline as thick as effectDistance.x.
        const float d = std::abs(style.effectDistance.x);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx != 0 || dy != 0) emitPass({dx * d, dy * d}, style.effectColor);
    }
    // Last, so that the text covers its own shadow or outline.
    emitPass({0.0f, 0.0f}, style.color);
}

void OverlayPass::addCracks(const BrokenGlassEffect& glass, glm::ivec2 screenSize) {
    if (glass.seed != crackSeed_ || glass.impact != crackImpact_ || glass.cracks != crackCount_ ||
        screenSize != crackScreen_) {
        makeCrackPattern(glass.seed, glass.impact,
                         static_cast<float>(screenSize.x) / static_cast<float>(std::max(screenSize.y, 1)),
                         glass.cracks, cracks_);
        crackSeed_ = glass.seed;
        crackImpact_ = glass.impact;
        crackCount_ = glass.cracks;
        crackScreen_ = screenSize;
    }
    // Crack points are in units of the screen height on both axes: on a 1920 x 1080 screen, x 1.0
    // lands at pixel 1080. Line width scales too, 2 becoming 3 at that height.
    const float h = static_cast<float>(screenSize.y);
    const float widthScale = glass.lineWidth * h / referenceHeight;
    for (const CrackSegment& s : cracks_) {
        OverlayQuad q;
        const Vec2 a = s.a * h;
        const Vec2 b = s.b * h;
        const Vec2 d = b - a;
        const float length = glm::length(d);
        if (length <= 0.0f) continue;
        // At least one pixel wide, so thin cracks don't drop out on small screens.
        const float w = std::max(widthScale * s.width, 1.0f);
        const Vec2 mid = (a + b) * 0.5f;
        // A level bar centred on the segment's middle, which the default pivot then turns into
        // place: from (100, 100) to (100, 200) it spans x 50 to 150 before its 90 degree turn.
        q.rect = {mid.x - length * 0.5f, mid.y - w * 0.5f, length, w};
        q.rotation = glm::degrees(std::atan2(d.y, d.x));
        q.color = glass.color;
        addQuad(q, 0, false, {});
    }
}

void OverlayPass::draw(const Overlay& overlay, const BrokenGlassEffect& glass, glm::ivec2 screenSize,
                       FontLibrary& fonts, GlResources& resources, RenderStats& stats) {
    quads_.clear();
    // Every glyph of the frame first: the page then has its final size before any texture
    // coordinates are taken from it.
    const auto addFrameGlyphs = [&] {
        for (const OverlayCommand& c : overlay.commands()) {
            // Skips the same commands as the drawing loop below, so every glyph drawn later has
            // been asked for here.
            if (c.kind != OverlayKind::Text || (c.clipped && c.clip.empty())) continue;
            const std::string_view text = overlay.text(c);
            FontAtlas& atlas = fonts.atlas(c.style.font, c.style.size);
            for (size_t i = 0; i < text.size();) atlas.glyph(nextCodePoint(text, i));
        }
    };
    addFrameGlyphs();
    // A full page would show new glyphs as gaps: it starts afresh with this frame's glyphs.
    if (fonts.startAfreshIfFull()) addFrameGlyphs();
    GlyphPage& glyphs = fonts.page();
    ImageAtlas& pages = resources.images;
    pages.updateGlyphs(glyphs);
    const int solidBand = pages.glyphBand(glyphs, glyphs.solidUv());
    solidUv_ = pages.glyphUv(glyphs, glyphs.solidUv(), solidBand);
    solidTexture_ = pages.pageTexture(solidBand);
    whiteTexture_ = resources.white();
    // Must precede the loop below, where drawsFromAtlas() checks whether each picture has been
    // copied.
    resources.copyPendingPictures();

    if (glass.enabled) addCracks(glass, screenSize);
    for (const OverlayCommand& c : overlay.commands()) {
        if (c.clipped && c.clip.empty()) continue;
        if (c.kind == OverlayKind::Text) {
            addText(overlay, c, fonts, pages);
        } else {
            const GpuTexture* t = resources.textures.tryGet(c.quad.texture);
            if (t && drawsFromAtlas(c.quad, *t)) {
                OverlayQuad q = c.quad;
                const AtlasPlace& place = t->atlas;
                // Maps the picture's 0..1 range into its place: with offset 0.25 and scale 0.5, u
                // 0.5 stays 0.5 and a width of 1 becomes 0.5.
                q.uv = {place.uvOffset.x + q.uv.x * place.uvScale.x, place.uvOffset.y + q.uv.y * place.uvScale.y,
                        q.uv.width * place.uvScale.x, q.uv.height * place.uvScale.y};
                addQuad(q, pages.pageTexture(place.page), c.clipped, c.clip);
            } else {
                // A quad whose texture isn't found passes 0 and is painted in its plain colour.
                addQuad(c.quad, t ? t->id : 0, c.clipped, c.clip);
            }
        }
    }
    if (quads_.empty()) return;
    stats.overlayQuads += static_cast<int>(quads_.quadCount());

    glUseProgram(program_.id());
    glUniform2f(screenSize_, static_cast<float>(screenSize.x), static_cast<float>(screenSize.y));
    // Painting order alone decides what covers what, so depth is neither tested nor written.
    // Culling is off because a mirrored rect reverses its winding.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so coverage adds up: 0.5 over an opaque 1 stays 1, where the
    // colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    quads_.upload();
    for (const QuadBatch& b : quads_.batches()) {
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Rounded outwards so partly covered edge pixels are kept: 10.3 to 20.2 becomes 10 to
            // 21. The width and height are held at 0 or more because glScissor rejects negative
            // ones.
            const int x0 = static_cast<int>(std::floor(b.clip.x));
            const int y0 = static_cast<int>(std::floor(b.clip.y));
            const int x1 = static_cast<int>(std::ceil(b.clip.right()));
            const int y1 = static_cast<int>(std::ceil(b.clip.top()));
            glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
        } else {
            // An earlier clipped batch may have left the scissor on.
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        quads_.drawBatch(b);
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

}  // namespace eng
