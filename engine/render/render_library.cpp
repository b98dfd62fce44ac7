/*
 * Caches what the renderer makes: shape meshes under a key built from their parts, code-made
 * meshes by address, materials by name and textures by file. The ids belong to the renderer given
 * to reset(), so that call comes first; until then mesh and texture requests return an empty id.
 * Only code-made meshes are freed one by one, through collect().
 */
#include "engine/render/render_library.h"

#include "engine/core/log.h"
#include "engine/render/render_error.h"
#include "engine/render/renderer.h"
#include "engine/scene/content_paths.h"

namespace eng {

void RenderLibrary::reset(Renderer* renderer) {
    renderer_ = renderer;
    shapes_.clear();
    custom_.clear();
    // Materials go too, since each may hold a texture id from the previous renderer.
    materials_.clear();
    textures_.clear();
}

MeshId RenderLibrary::shapes(std::span<const MeshShape> parts) {
    if (!renderer_ || parts.empty()) return {};
    std::string key = shapeKey(parts);
    if (auto it = shapes_.find(key); it != shapes_.end()) return it->second;
    // A lone part with no offset, turn or stretch needs no compounding, so it is built directly.
    const bool single = parts.size() == 1 && parts[0].position == Vec3(0.0f) &&
                        parts[0].rotation == identityRotation() && parts[0].scale == Vec3(1.0f);
    const auto build = [&](int detail) { return single ? makeShape(parts[0], detail) : makeCompound(parts, detail); };
    std::vector<MeshData> lower;
    for (int level = 1; level <= lowerDetailLevels(parts); ++level) lower.push_back(build(level));
    const MeshId id = renderer_->createMesh(build(0), lower);
    shapes_.emplace(std::move(key), id);
    return id;
}

MeshId RenderLibrary::custom(const std::shared_ptr<const MeshData>& mesh) {
    if (!renderer_ || !mesh) return {};
    // A new address gets an empty entry here, whose id of none leads on to the upload.
    CustomMesh& entry = custom_[mesh.get()];
    // The address alone proves nothing, as a freed mesh's memory can be reused; the weak pointer
    // tells whether it is still the same mesh.
    if (entry.id && entry.data.lock() == mesh) return entry.id;
    if (entry.id) renderer_->destroyMesh(entry.id);   // the address was reused by another mesh
    entry = {mesh, renderer_->createMesh(*mesh)};
    return entry.id;
}

void RenderLibrary::collect() {
    for (auto it = custom_.begin(); it != custom_.end();) {
        // The cache holds weak pointers, so it never keeps a mesh alive itself.
        if (it->second.data.expired()) {
            if (renderer_) renderer_->destroyMesh(it->second.id);
            it = custom_.erase(it);
        } else {
            ++it;
        }
    }
}

MaterialRef RenderLibrary::material(const MaterialDesc& desc) {
    if (!desc.name.empty())
        if (auto it = materials_.find(desc.name); it != materials_.end()) return it->second;
    Material m;
    m.name = desc.name.empty() ? "Material" : desc.name;
    m.shader = desc.shader;
    m.color = desc.color;
    m.texture = desc.texture.empty() ? TextureId{} : texture(desc.texture);
    m.textureScale = desc.textureScale;
    m.textureOffset = desc.textureOffset;
    m.smoothness = desc.smoothness;
    m.reflectivity = desc.reflectivity;
    m.depthOffset = desc.depthOffset;
    MaterialRef ref = makeMaterial(std::move(m));
    if (!desc.name.empty()) materials_.emplace(desc.name, ref);
    return ref;
}

TextureId RenderLibrary::texture(const std::string& file) {
    if (!renderer_) return {};
    if (auto it = textures_.find(file); it != textures_.end()) return it->second;
    TextureId id{};
    try {
        id = renderer_->loadTexture(contentRoot() + "/" + file);
    } catch (const RenderError& e) {
        logError(std::string("render: ") + e.what());
    }
    // A failed load is stored as well, with an empty id, so a bad file is tried and logged once
    // until the next reset().
    textures_.emplace(file, id);
    return id;
}

}  // namespace eng
