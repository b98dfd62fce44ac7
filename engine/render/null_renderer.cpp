/*
 * Keeps the bookkeeping of a renderer without a graphics device. Creating a resource stores its
 * bounds or size in a slot table and returns the handle, which later queries and destroy calls
 * look up.
 */
#include "engine/render/null_renderer.h"

namespace eng {

NullRenderer::NullRenderer(const RenderSettings& settings)
    : Renderer(settings.fonts), size_(settings.width, settings.height) {}

// The lower detail meshes are ignored, because bounds are taken from the full mesh.
MeshId NullRenderer::createMesh(const MeshData& data, std::span<const MeshData>) {
    return meshes_.add(data.bounds());
}

void NullRenderer::destroyMesh(MeshId mesh) {
    Bounds removed;
    meshes_.remove(mesh, removed);
}

TextureId NullRenderer::createTexture(const Image& image, const TextureSettings&) {
    return textures_.add({image.width(), image.height()});
}

void NullRenderer::destroyTexture(TextureId texture) {
    glm::ivec2 removed{0};
    textures_.remove(texture, removed);
}

glm::ivec2 NullRenderer::textureSize(TextureId texture) const {
    // An unknown handle reads as size 0 by 0 instead of failing.
    const glm::ivec2* size = textures_.tryGet(texture);
    return size ? *size : glm::ivec2(0);
}

RenderTargetId NullRenderer::createRenderTarget(glm::ivec2 size) {
    // A target takes two handles, its own and one for a texture of equal size, so textureSize also
    // works on the target's texture.
    return targets_.add({size, textures_.add(size)});
}

void NullRenderer::destroyRenderTarget(RenderTargetId target) {
    Target removed;
    // The texture goes with its target, and is left alone when the target was not found.
    if (targets_.remove(target, removed)) destroyTexture(removed.texture);
}

TextureId NullRenderer::renderTargetTexture(RenderTargetId target) const {
    const Target* t = targets_.tryGet(target);
    return t ? t->texture : TextureId{};
}

glm::ivec2 NullRenderer::renderTargetSize(RenderTargetId target) const {
    const Target* t = targets_.tryGet(target);
    return t ? t->size : glm::ivec2(0);
}

void NullRenderer::render(const RenderList& list) {
    stats_ = {};
    stats_.cameras = static_cast<int>(list.cameras().size());
}

}  // namespace eng
