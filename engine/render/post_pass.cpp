/*
 * Draws full-screen effects as one triangle each, without any vertex data. The constructor builds
 * the shader programs and looks up their uniform locations once; the passes then only set values
 * and draw. Each pass sets the viewport and fixed state it needs, draws into whatever framebuffer
 * the caller has bound, and leaves depth testing and culling on and blending off, whatever they
 * were before. A GL context must be current for the whole lifetime, including destruction.
 */
#include "engine/render/post_pass.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/render/shader_sources.h"

namespace eng {

PostPass::PostPass() {
    blur_ = GlProgram("RadialBlur", shaders::fullscreenVertex, shaders::radialBlurFragment);
    // Unit 0 must match the GL_TEXTURE0 that radialBlur() activates before binding its source.
    blur_.bindSampler("uTexture", 0);
    blurCenter_ = blur_.uniform("uCenter");
    blurStrength_ = blur_.uniform("uStrength");
    blurSamples_ = blur_.uniform("uSamples");
    vignette_ = GlProgram("TunnelVision", shaders::fullscreenVertex, shaders::vignetteFragment);
    vignetteColor_ = vignette_.uniform("uColor");
    vignetteClear_ = vignette_.uniform("uClearRadius");
    vignetteSoftness_ = vignette_.uniform("uSoftness");
    vignetteAspect_ = vignette_.uniform("uAspect");
    copy_ = GlProgram("Copy", shaders::fullscreenVertex, shaders::copyFragment);
    copy_.bindSampler("uTexture", 0);
    // Core profile GL refuses to draw without a bound vertex array, even when no attributes are
    // used.
    glGenVertexArrays(1, &emptyVao_);
}

PostPass::~PostPass() { glDeleteVertexArrays(1, &emptyVao_); }

// The source must not be attached to the bound framebuffer, since sampling a texture while drawing
// into it is undefined in GL.
void PostPass::radialBlur(const RadialBlurEffect& effect, GLuint source, glm::ivec2 size, RenderStats& stats) {
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(blur_.id());
    glUniform2f(blurCenter_, effect.center.x, effect.center.y);
    glUniform1f(blurStrength_, std::max(effect.strength, 0.0f));
    // Bounds the cost per pixel: a request for 40 samples becomes 16, and 0 becomes 2.
    glUniform1i(blurSamples_, std::clamp(effect.samples, 2, 16));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

void PostPass::tunnelVision(const TunnelVisionEffect& effect, glm::ivec2 size, RenderStats& stats) {
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour is mixed by the source alpha, while the factors ZERO and ONE leave the target's own
    // alpha as it was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glUseProgram(vignette_.id());
    glUniform4f(vignetteColor_, effect.color.r, effect.color.g, effect.color.b, effect.color.a);
    // Higher intensity shrinks the clear middle: 0.3 gives a radius of 0.7, and 1 gives 0.
    glUniform1f(vignetteClear_, 1.0f - std::clamp(effect.intensity, 0.0f, 1.0f));
    glUniform1f(vignetteSoftness_, std::max(effect.softness, 0.0f));
    // A 1920 by 1080 target gives about 1.78. The floor on the height prevents a division by zero.
    glUniform1f(vignetteAspect_, static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1)));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace eng

namespace eng {

void PostPass::copy(GLuint source, glm::ivec2 size, RenderStats& stats) {
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    // With blending off the source replaces the target completely, alpha included.
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(copy_.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace eng
