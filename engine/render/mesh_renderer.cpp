/*
 * Fills a renderer's material slots when it wakes, registers it with the render system and swaps
 * in meshes made by code.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace eng {

void MeshRenderer::awake() {
    RenderSystem& system = world().system<RenderSystem>();
    if (materialArray_.count() == 0) {   // a copy keeps the materials of its original
        for (size_t i = 0; i < materials.size(); ++i)
            materialArray_.setShared(static_cast<int>(i), system.library().material(materials[i]));
        if (materials.empty()) materialArray_.setShared(0, system.library().material({}));
    }
    system.add(*this);
}

void MeshRenderer::onDestroy() { custom_.reset(); }

void MeshRenderer::setMesh(std::shared_ptr<const MeshData> mesh) {
    custom_ = std::move(mesh);
    // A zero serial marks mesh_ as stale, so the new data replaces whatever was built before.
    meshSerial_ = 0;
}

}  // namespace eng
