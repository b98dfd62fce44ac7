#pragma once
// The OpenGL ES 3.0 renderer. A frame: cameras that draw into render targets, then cameras of
// the screen (each: shadow map, opaque meshes, skid marks, blended meshes, particles, trails,
// text meshes), then radial blur, tunnel vision, broken glass and the overlay, all into an
// off-screen frame picture that is copied to the window (when there is a real one) once the next
// frame's first screen camera has sent its shadow map, so the software rasteriser draws one frame
// while the game updates the next. The picture stays readable for screenshots until the next frame.
#include <memory>
#include <vector>

#include "engine/render/device.h"
#include "engine/render/effect_pass.h"
#include "engine/render/gl_resources.h"
#include "engine/render/mesh_pass.h"
#include "engine/render/overlay_pass.h"
#include "engine/render/post_pass.h"
#include "engine/render/renderer.h"

namespace eng {

class GlRenderer final : public Renderer {
public:
    // Throws RenderError when no window or GL context can be made.
    explicit GlRenderer(const RenderSettings& settings);
    ~GlRenderer() override;

    bool drawsPixels() const override { return true; }
    glm::ivec2 screenSize() const override { return device_.drawableSize(); }

    MeshId createMesh(const MeshData& data, std::span<const MeshData> lowerDetail = {}) override;
    void destroyMesh(MeshId mesh) override;
    const Bounds* tryMeshBounds(MeshId mesh) const override;

    TextureId createTexture(const Image& image, const TextureSettings& settings = {}) override;
    void destroyTexture(TextureId texture) override;
    glm::ivec2 textureSize(TextureId texture) const override;

    RenderTargetId createRenderTarget(glm::ivec2 size) override;
    void destroyRenderTarget(RenderTargetId target) override;
    TextureId renderTargetTexture(RenderTargetId target) const override;
    glm::ivec2 renderTargetSize(RenderTargetId target) const override;

    void render(const RenderList& list) override;
    const RenderStats& stats() const override { return stats_; }
    void captureFrame(Image& out) override;
    void finish() override;

private:
    void ensureFrameTargets(glm::ivec2 size);
    // `firstOnScreen`: the frame's first camera of the screen, which shows the last frame and
    // clears the frame picture once its shadow map is sent.
    void renderCamera(const RenderList& list, const CameraDesc& camera, bool firstOnScreen);
    // Copies the last frame's picture to the window and shows it, if one is waiting.
    void presentPending();
    void fillFrameBlock(const RenderList& list, const CameraDesc& camera, const CameraMatrices& m,
                        const Mat4& lightViewProjection, int shadowMode, float shadowTexel);

    RenderSettings settings_;
    Device device_;   // first in, last out: the GL context outlives everything below
    std::unique_ptr<GlResources> resources_;
    std::unique_ptr<MeshPass> meshPass_;
    std::unique_ptr<EffectPass> effectPass_;
    std::unique_ptr<OverlayPass> overlayPass_;
    std::unique_ptr<PostPass> postPass_;
    GLuint frameUbo_ = 0;
    GpuTarget frame_;      // cameras draw here
    GpuTarget blurred_;    // radial blur output (made on first use)
    bool showBlurred_ = false;
    const GpuTarget* pending_ = nullptr;   // a picture drawn but not yet shown in the window
    bool windowAlpha_ = true;              // the window's pixels have alpha (then the copy sets it)
    std::vector<int> cameraOrder_;
    std::vector<int> pointOrder_;
    RenderStats stats_;
};

}  // namespace eng
