#pragma once
// The full-screen passes over the finished 3D picture: radial blur (reads the picture, writes a
// second target) and tunnel vision (blended on top).
#include <glm/vec2.hpp>

#include "engine/render/gl_program.h"
#include "engine/render/screen_effects.h"

namespace eng {

struct RenderStats;

class PostPass {
public:
    PostPass();
    ~PostPass();
    PostPass(const PostPass&) = delete;
    PostPass& operator=(const PostPass&) = delete;

    // Reads `source` (a colour texture) and writes the blurred picture into the bound framebuffer.
    void radialBlur(const RadialBlurEffect& effect, GLuint source, glm::ivec2 size, RenderStats& stats);
    // Darkens the edges of the bound framebuffer.
    void tunnelVision(const TunnelVisionEffect& effect, glm::ivec2 size, RenderStats& stats);
    // Draws `source` over the whole bound framebuffer of `size` pixels. A draw rather than a
    // framebuffer blit: a software rasteriser blits on the calling thread, after waiting for
    // the frame to finish, while a draw queues behind it.
    void copy(GLuint source, glm::ivec2 size, RenderStats& stats);

private:
    GlProgram blur_;
    GlProgram vignette_;
    GlProgram copy_;
    GLuint emptyVao_ = 0;
    GLint blurCenter_ = -1;
    GLint blurStrength_ = -1;
    GLint blurSamples_ = -1;
    GLint vignetteColor_ = -1;
    GLint vignetteClear_ = -1;
    GLint vignetteSoftness_ = -1;
    GLint vignetteAspect_ = -1;
};

}  // namespace eng
