#pragma once
// The headless renderer: every call is accepted, resources get real handles (and meshes their
// bounds), nothing is drawn. Headless rides and tests that look at no pixels use it.
#include "engine/render/renderer.h"
#include "engine/render/slot_table.h"

namespace eng {

class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(const RenderSettings& settings);

    bool drawsPixels() const override { return false; }
    glm::ivec2 screenSize() const override { return size_; }

    MeshId createMesh(const MeshData& data, std::span<const MeshData> lowerDetail = {}) override;
    void destroyMesh(MeshId mesh) override;
    const Bounds* tryMeshBounds(MeshId mesh) const override { return meshes_.tryGet(mesh); }

    TextureId createTexture(const Image& image, const TextureSettings& settings = {}) override;
    void destroyTexture(TextureId texture) override;
    glm::ivec2 textureSize(TextureId texture) const override;

    RenderTargetId createRenderTarget(glm::ivec2 size) override;
    void destroyRenderTarget(RenderTargetId target) override;
    TextureId renderTargetTexture(RenderTargetId target) const override;
    glm::ivec2 renderTargetSize(RenderTargetId target) const override;

    void render(const RenderList& list) override;
    const RenderStats& stats() const override { return stats_; }
    void captureFrame(Image& out) override { out.resize(0, 0); }

private:
    struct Target {
        glm::ivec2 size{0};
        TextureId texture{};
    };
    glm::ivec2 size_{0};
    SlotTable<MeshId, Bounds> meshes_;
    SlotTable<TextureId, glm::ivec2> textures_;
    SlotTable<RenderTargetId, Target> targets_;
    RenderStats stats_;
};

}  // namespace eng
