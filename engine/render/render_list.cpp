/*
 * Turns mesh submissions into draw items, one for each material that is set, and empties the list
 * between frames.
 */
#include "engine/render/render_list.h"

namespace eng {

void RenderList::clear() {
    cameras_.clear();
    draws_.clear();
    // Only the flag is reset: sun() gives null while it is false, whatever sun_ still holds.
    hasSun_ = false;
    pointLights_.clear();
    particles_.clear();
    trails_.clear();
    skidMarks_.clear();
    worldTexts_.clear();
    overlay_.clear();
}

void RenderList::addMesh(MeshId mesh, std::span<const Material* const> materials, const Mat4& world,
                         const DrawOptions& options) {
    DrawItem item;
    item.mesh = mesh;
    item.world = world;
    item.castShadows = options.castShadows;
    item.receiveShadows = options.receiveShadows;
    item.layer = options.layer;
    for (size_t i = 0; i < materials.size(); ++i) {
        if (!materials[i]) continue;
        item.material = materials[i];
        // The count includes nulls: {a, null} draws part 0 only, while {a} alone gives -1 and
        // covers the whole mesh.
        item.subMesh = materials.size() == 1 ? -1 : static_cast<int>(i);
        draws_.push_back(item);
    }
}

void RenderList::addMesh(MeshId mesh, const Material& material, const Mat4& world,
                         const DrawOptions& options) {
    const Material* one[1] = {&material};
    addMesh(mesh, one, world, options);
}

}  // namespace eng
