#pragma once
// Drawing the 2D overlay (and the broken-glass cracks under it) in screen pixels.
#include <vector>

#include "engine/render/crack_pattern.h"
#include "engine/render/font_library.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_resources.h"
#include "engine/render/quad_batcher.h"
#include "engine/render/overlay.h"
#include "engine/render/screen_effects.h"

namespace eng {

struct RenderStats;

class OverlayPass {
public:
    OverlayPass();

    // Draws into the bound framebuffer of `screenSize` pixels.
    void draw(const Overlay& overlay, const BrokenGlassEffect& glass, glm::ivec2 screenSize,
              FontLibrary& fonts, GlResources& resources, RenderStats& stats);

private:
    // texture 0: plain colour, read from the glyph page's full block in the UI atlas.
    void addQuad(const OverlayQuad& q, GLuint texture, bool clipped, const ScreenRect& clip);
    void addText(const Overlay& overlay, const OverlayCommand& c, FontLibrary& fonts, const ImageAtlas& pages);
    void addCracks(const BrokenGlassEffect& glass, glm::ivec2 screenSize);

    GlProgram program_;
    GLint screenSize_ = -1;
    Vec2 solidUv_{0.0f};      // of the glyph page's full block in the UI atlas, this frame
    GLuint solidTexture_ = 0;
    GLuint whiteTexture_ = 0;   // for big plain quads
    QuadBatcher quads_;

    // The crack pattern is made again only when its inputs change.
    std::vector<CrackSegment> cracks_;
    std::uint64_t crackSeed_ = 0;
    Vec2 crackImpact_{-1.0f};
    int crackCount_ = 0;
    glm::ivec2 crackScreen_{0};
};

}  // namespace eng
