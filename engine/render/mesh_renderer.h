#pragma once
// Draws a mesh on its object: a procedural shape (or a compound of shapes) described in
// content, or a mesh made by code, painted by one material per part.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material_array.h"
#include "engine/render/mesh_shape.h"
#include "engine/render/render_library.h"

namespace eng {

class MeshRenderer : public Component {
public:
    // Content. Read when the renderer wakes; after a change in code, call shapeChanged().
    MeshShape shape;                       // the mesh, unless `parts` has any
    std::vector<MeshShape> parts;          // a compound: merged into one mesh, a part per slot
    std::vector<MaterialDesc> materials;   // slot 0, 1, ...; none: a plain white Standard
    bool castShadows = true;
    bool receiveShadows = true;

    void awake() override;
    void onDestroy() override;

    // The material a slot shows, shared with every renderer that names it.
    const MaterialRef& sharedMaterial(int slot = 0) const { return materialArray_.shared(slot); }
    void setSharedMaterial(MaterialRef material, int slot = 0) { materialArray_.setShared(slot, std::move(material)); }
    // This renderer's own copy of a slot's material, made on first use: changing it changes
    // this renderer only.
    Material& material(int slot = 0) { return materialArray_.instance(slot); }
    MaterialArray& materialArray() { return materialArray_; }
    const MaterialArray& materialArray() const { return materialArray_; }

    // The mesh is made again from `shape` / `parts` at the next frame.
    void shapeChanged() { meshSerial_ = 0; }
    // Draws a mesh made by code (a generator's), shared by copies of this renderer.
    void setMesh(std::shared_ptr<const MeshData> mesh);
    const std::shared_ptr<const MeshData>& customMesh() const { return custom_; }

private:
    friend class RenderSystem;
    friend class StaticBatch;
    MaterialArray materialArray_;
    std::shared_ptr<const MeshData> custom_;
    MeshId mesh_{};
    // A plain box draws the one unit box, stretched to its size: boxes of every size then share
    // a mesh, and so an instanced draw. Otherwise (1, 1, 1).
    Vec3 meshScale_{1.0f};
    bool scaled_ = false;
    std::uint64_t meshSerial_ = 0;   // the renderer serial mesh_ belongs to; 0: make it again;
                                     // StaticBatch::batchedSerial: drawn by a merged chunk
};

}  // namespace eng
