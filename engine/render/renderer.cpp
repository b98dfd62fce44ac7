/*
 * Holds what both renderers share, built on their virtual calls, and picks which of them to make.
 */
#include "engine/render/renderer.h"

#include "engine/render/gl_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/png_file.h"
#include "engine/render/render_error.h"
#include "engine/render/text_layout.h"

namespace eng {

TextureId Renderer::loadTexture(const std::string& path, const TextureSettings& settings) {
    return createTexture(readPng(path), settings);
}

Vec2 Renderer::measureText(std::string_view text, const TextStyle& style) {
    // The eng:: is needed: inside the class the plain name finds this member, which hides the free
    // function.
    return eng::measureText(fonts_.atlas(style.font, style.size), text, style.lineSpacing);
}

Image Renderer::captureFrame() {
    Image image;
    captureFrame(image);
    return image;
}

void Renderer::saveScreenshot(const std::string& path) {
    Image image;
    captureFrame(image);
    // Checked before writePng, so a renderer without pixels does not touch the file at this path.
    if (image.empty()) throw RenderError(path + ": no screenshot, the renderer draws no pixels");
    writePng(path, image);
}

std::unique_ptr<Renderer> createRenderer(const RenderSettings& settings) {
    if (settings.headless) return std::make_unique<NullRenderer>(settings);
    return std::make_unique<GlRenderer>(settings);
}

}  // namespace eng
