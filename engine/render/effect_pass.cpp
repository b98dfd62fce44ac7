/*
 * Turns skid marks, particles, trails and world text into coloured quads and draws them with one
 * shader program. Both public draws empty the shared batcher, open batches that fix texture,
 * red-as-alpha reading and blend mode, append quads, and end in flush, which uploads once and
 * draws batch by batch. The Frame uniform buffer must hold the current camera's data by then,
 * because quads are queued in world space.
 */
#include "engine/render/effect_pass.h"

#include <string>

#include "engine/render/particle_emitter.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_sources.h"
#include "engine/render/skid_mark_buffer.h"
#include "engine/render/text_layout.h"
#include "engine/render/world_text.h"
#include "engine/render/trail.h"
#include "engine/render/trail_strip.h"

namespace eng {
namespace {

// Layers outside 0 to 31 are rejected before the shift; with mask 0b1000, layer 3 passes and layer
// 2 does not.
bool inMask(const CameraDesc& camera, int layer) {
    return layer >= 0 && layer < 32 && ((camera.cullingMask >> layer) & 1u);
}

QuadVertex vertex(Vec3 p, Vec2 uv, Rgba8 c) { return {p, uv, c}; }

}  // namespace

EffectPass::EffectPass() {
    const std::string vs = std::string(shaders::frameBlock) + shaders::effectVertex;
    // GLSL ES gives fragment shaders no default float precision, so the precision lines must come
    // before the Frame block and its float members.
    const std::string fs = std::string("precision highp float;\nprecision highp int;\n") + shaders::frameBlock +
                           shaders::effectFragment;
    program_ = GlProgram("Effects", vs, fs);
    program_.bindBlock("Frame", 0);
    program_.bindSampler("uTexture", 0);
    alphaFromRed_ = program_.uniform("uAlphaFromRed");
    fogScale_ = program_.uniform("uFogScale");
}

// An empty queue returns before any GL state is touched; otherwise depth writes and culling are
// turned back on and blending off at the end.
void EffectPass::flush(RenderStats& stats) {
    if (quads_.empty()) return;
    glUseProgram(program_.id());
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // Depth is tested but not written: solid surfaces hide effects, while a transparent quad cuts
    // no holes in another drawn after it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    quads_.upload();
    for (const QuadBatch& b : quads_.batches()) {
        // Over a background of 0.3, a source of 0.8 with alpha 0.5 gives 0.7 additively and 0.55
        // blended. Additive keeps the target's alpha; blending leaves an opaque target at 0.5 + 1
        // * 0.5 = 1.
        if (b.blend == QuadBlend::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUniform1f(alphaFromRed_, b.alphaFromRed ? 1.0f : 0.0f);
        // Fog colour mixed into an additive quad would be added to the picture as light, so those
        // batches get a scale of 0.
        glUniform1f(fogScale_, b.blend == QuadBlend::Additive ? 0.0f : 1.0f);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        quads_.drawBatch(b);
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    quads_.clear();
}

void EffectPass::drawSkidMarks(const RenderList& list, const CameraDesc& camera, GlResources& resources,
                               RenderStats& stats) {
    quads_.clear();
    for (const SkidMarkDraw& d : list.skidMarks()) {
        if (!d.marks || !inMask(camera, d.layer)) continue;
        const SkidMarkBuffer& marks = *d.marks;
        const Color& c = marks.settings().color;
        quads_.begin(resources.white(), false, QuadBlend::Alpha);
        for (int i = 0; i < marks.sectionCount(); ++i) {
            const SkidSection* p = marks.joined(i);
            if (!p) continue;
            const SkidSection& s = marks.section(i);
            const float a0 = marks.alphaOf(*p);
            const float a1 = marks.alphaOf(s);
            if (a0 <= 0.0f && a1 <= 0.0f) continue;
            const Rgba8 c0 = toRgba8({c.r, c.g, c.b, a0});
            const Rgba8 c1 = toRgba8({c.r, c.g, c.b, a1});
            quads_.quad(vertex(p->left, {0, 0}, c0), vertex(s.left, {0, 1}, c1), vertex(s.right, {1, 1}, c1),
                        vertex(p->right, {1, 0}, c0));
        }
    }
    // Negative offsets pull the marks towards the viewer, so they win the depth test against the
    // ground they lie on. The offset acts at draw time and so has to enclose flush.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    flush(stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void EffectPass::addParticles(const ParticleEmitter& emitter, const CameraDesc& camera, GlResources& resources) {
    // The camera's own right and up axes span each quad, so it faces the view plane. Half the size
    // goes each way: size 2 gives corners at -1 and +1.
    const Vec3 right = camera.rotation * Vec3(1, 0, 0);
    const Vec3 up = camera.rotation * Vec3(0, 1, 0);
    quads_.begin(resources.softDisc(), false,
                 emitter.settings.additive ? QuadBlend::Additive : QuadBlend::Alpha);
    for (const Particle& p : emitter.particles()) {
        const float h = emitter.sizeOf(p) * 0.5f;
        const Rgba8 c = toRgba8(emitter.colorOf(p));
        const Vec3 r = right * h;
        const Vec3 u = up * h;
        quads_.quad(vertex(p.position - r - u, {0, 0}, c), vertex(p.position - r + u, {0, 1}, c),
                    vertex(p.position + r + u, {1, 1}, c), vertex(p.position + r - u, {1, 0}, c));
    }
}

void EffectPass::addTrail(const Trail& trail, const CameraDesc& camera, GlResources& resources) {
    if (trail.pointCount() < 2) return;
    quads_.begin(resources.white(), false, QuadBlend::Alpha);
    const auto v = [](const TrailCorner& c) { return vertex(c.position, c.uv, toRgba8(c.color)); };
    buildTrailStrip(trail, camera.position, [&](const TrailCorner& a, const TrailCorner& b, const TrailCorner& c,
                                                const TrailCorner& d) { quads_.quad(v(a), v(b), v(c), v(d)); });
}

void EffectPass::addText(const WorldTextDraw& draw, FontLibrary& fonts, GlResources& resources) {
    const WorldText& t = *draw.text;
    if (t.text.empty()) return;
    FontAtlas& atlas = fonts.atlas(t.font, t.fontSize);
    quads_.begin(resources.atlasTexture(atlas), true, QuadBlend::Alpha);
    TextStyle style;
    style.size = t.fontSize;
    style.font = t.font;
    style.alignH = t.alignH;
    style.alignV = t.alignV;
    style.lineSpacing = t.lineSpacing;
    // Layout works in font pixels; at a scale of 0.01, a corner 50 pixels along lands at 0.5 local
    // units before the world matrix.
    const float scale = t.worldScale();
    const Rgba8 c = toRgba8(t.color);
    const Mat4& m = draw.world;
    const auto place = [&](float x, float y) { return Vec3(m * Vec4(x * scale, y * scale, 0.0f, 1.0f)); };
    layoutText(atlas, t.text, ScreenRect{}, style, [&](const GlyphQuad& g) {
        const ScreenRect& r = g.rect;
        // The rectangle's y runs up but page rows run down, so the bottom corners take v from
        // uvBottomRight.
        quads_.quad(vertex(place(r.x, r.y), {g.uvTopLeft.x, g.uvBottomRight.y}, c),
                    vertex(place(r.x, r.top()), g.uvTopLeft, c),
                    vertex(place(r.right(), r.top()), {g.uvBottomRight.x, g.uvTopLeft.y}, c),
                    vertex(place(r.right(), r.y), g.uvBottomRight, c));
    });
}

void EffectPass::drawBlended(const RenderList& list, const CameraDesc& camera, FontLibrary& fonts,
                             GlResources& resources, RenderStats& stats) {
    quads_.clear();
    for (const ParticleDraw& d : list.particles()) {
        if (!d.emitter || !inMask(camera, d.layer)) continue;
        addParticles(*d.emitter, camera, resources);
        stats.particles += d.emitter->count();
    }
    for (const TrailDraw& d : list.trails())
        if (d.trail && inMask(camera, d.layer)) addTrail(*d.trail, camera, resources);
    // Every glyph of every text first: all fonts share one glyph page, so it has its final size
    // before texture coordinates are taken from it.
    const auto addTextGlyphs = [&] {
        for (const WorldTextDraw& d : list.worldTexts()) {
            if (!d.text || !inMask(camera, d.layer) || d.text->text.empty()) continue;
            FontAtlas& atlas = fonts.atlas(d.text->font, d.text->fontSize);
            for (size_t i = 0; i < d.text->text.size();) atlas.glyph(nextCodePoint(d.text->text, i));
        }
    };
    addTextGlyphs();
    // A full page would show new glyphs as gaps: it starts afresh with these texts' glyphs.
    if (fonts.startAfreshIfFull()) addTextGlyphs();
    // Had the page grown from 256 to 512 wide between two texts, a glyph at x 128 would move from
    // u 0.5 to 0.25, leaving the first text's coordinates stale.
    for (const WorldTextDraw& d : list.worldTexts())
        if (d.text && inMask(camera, d.layer)) addText(d, fonts, resources);
    flush(stats);
}

}  // namespace eng
