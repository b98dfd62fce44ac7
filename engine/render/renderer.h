#pragma once
// The renderer: owns the GPU resources (meshes, textures, render targets) and draws one
// RenderList per frame. Two kinds exist: the OpenGL ES 3.0 one (a window, or SDL's offscreen
// driver) and the null one for headless runs, which accepts every call and draws nothing.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/font_library.h"
#include "engine/render/image.h"
#include "engine/render/mesh_data.h"
#include "engine/render/render_ids.h"
#include "engine/render/render_list.h"
#include "engine/render/render_settings.h"
#include "engine/render/text_style.h"

namespace eng {

// What the last frame cost, for tests and benchmarks.
struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;        // GL draw calls of all passes
    int visibleItems = 0;     // draw items that passed culling, summed over cameras
    int culledItems = 0;      // draw items outside a camera's view or mask
    int shadowCasters = 0;    // items drawn into shadow maps
    int vertices = 0;         // mesh vertices sent, all passes: instances times their level's count, or a
                              // merged mesh's pieces drawn
    int particles = 0;
    int overlayQuads = 0;     // 2D quads, glyphs included
};

class Renderer {
public:
    explicit Renderer(const FontFiles& fonts) : fonts_(fonts) {}
    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False for the null renderer.
    virtual bool drawsPixels() const = 0;
    // Pixels of the screen (the window's drawable area, or the headless size).
    virtual glm::ivec2 screenSize() const = 0;

    // Meshes are uploaded once; the renderer keeps their bounds for culling. `lowerDetail` are
    // coarser versions, best first, drawn while the mesh is small on screen (see
    // RenderSettings::detailPixels); each must have the same parts as `data`.
    virtual MeshId createMesh(const MeshData& data, std::span<const MeshData> lowerDetail = {}) = 0;
    virtual void destroyMesh(MeshId mesh) = 0;
    virtual const Bounds* tryMeshBounds(MeshId mesh) const = 0;

    virtual TextureId createTexture(const Image& image, const TextureSettings& settings = {}) = 0;
    // A PNG file as a texture. Throws RenderError naming the file.
    TextureId loadTexture(const std::string& path, const TextureSettings& settings = {});
    virtual void destroyTexture(TextureId texture) = 0;
    virtual glm::ivec2 textureSize(TextureId texture) const = 0;   // (0, 0) when missing

    // A texture a camera can draw into; its colour is usable as a texture (overlay, material).
    virtual RenderTargetId createRenderTarget(glm::ivec2 size) = 0;
    virtual void destroyRenderTarget(RenderTargetId target) = 0;
    virtual TextureId renderTargetTexture(RenderTargetId target) const = 0;
    virtual glm::ivec2 renderTargetSize(RenderTargetId target) const = 0;

    FontLibrary& fonts() { return fonts_; }
    // Width and height in pixels of a text block in a style (size, font, line spacing).
    Vec2 measureText(std::string_view text, const TextStyle& style);

    // Draws every camera of the list (render targets first, then by depth), the screen
    // effects and the overlay, and shows the frame.
    virtual void render(const RenderList& list) = 0;
    virtual const RenderStats& stats() const = 0;

    // The last frame's pixels, row 0 at the bottom; empty from the null renderer.
    virtual void captureFrame(Image& out) = 0;
    Image captureFrame();
    // Writes the last frame to a PNG file. Throws RenderError when the file cannot be written
    // or the renderer draws no pixels (headless).
    void saveScreenshot(const std::string& path);

    // Blocks until the GPU has finished all drawing (benchmarks time whole frames with it).
    virtual void finish() {}

private:
    FontLibrary fonts_;
};

// The GL renderer, or the null one when settings.headless. Throws RenderError when no window or
// GL context can be made.
std::unique_ptr<Renderer> createRenderer(const RenderSettings& settings);

}  // namespace eng
