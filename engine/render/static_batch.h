#pragma once
// Still scenery merged into few meshes. A town is hundreds of objects, each its own mesh, and
// drawing them one by one costs a draw call per object and material in every pass. When a
// scenery set is placed, the mesh renderers under it are baked into world-space chunks: one mesh
// per grid cell with a part per material, drawn as one item per part and culled by the chunk's
// bounds, then piece by piece within it. The objects stay as they are for the game's lookups and
// colliders; only their drawing moves into the chunk.
//
// Anything that stops being still is handed back: each frame every member is checked (alive,
// active, same world matrix, materials, shape and draw options), and a member that changed
// draws on its own from then on while its chunk is baked again without it. So a prop that
// breaks, spins or is switched off looks as it did, at the cost of one re-bake.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "engine/render/mesh_data.h"
#include "engine/render/render_ids.h"

namespace eng {

class GameObject;
class MeshRenderer;
class RenderList;
class Renderer;

class StaticBatch {
public:
    // Cells this wide (metres, along x and z) make one chunk: large enough that a town is a few
    // dozen chunks, small enough that culling still drops what is behind the camera.
    static constexpr float cellSize = 192.0f;
    // Within a chunk, members that follow each other in a part are grouped into pieces at most
    // this wide (see MeshData::pieces): a draw of the part sends only the pieces a camera, or
    // the shadow of what it sees, can reach, so a chunk partly in view costs only that part.
    static constexpr float pieceSize = 24.0f;
    // A renderer's mesh serial while its drawing is in a chunk (see MeshRenderer).
    static constexpr std::uint64_t batchedSerial = ~std::uint64_t{0};

    // Chunk meshes are not freed on destruction: the renderer may be gone, and frees its own.
    StaticBatch() = default;
    ~StaticBatch() = default;
    StaticBatch(const StaticBatch&) = delete;
    StaticBatch& operator=(const StaticBatch&) = delete;

    // Bakes the active, opaque mesh renderers under `root` (itself included) into chunks made in
    // `renderer`. Renderers already in a chunk are left where they are.
    void add(GameObject& root, Renderer& renderer);
    // Hands back members that changed, re-bakes their chunks and adds every chunk's parts.
    void gather(RenderList& list);
    // Hands every member back and frees the chunks' meshes (a scene change or another renderer).
    void clear();

    int chunkCount() const { return static_cast<int>(chunks_.size()); }
    int memberCount() const;

private:
    struct Member {
        Ref<MeshRenderer> renderer;
        std::shared_ptr<const MeshData> mesh;   // in the object's own space
        Mat4 world{1.0f};
        std::vector<const Material*> materials;
        std::vector<Material> paints;   // their values when baked
        int layer = 0;
        bool castShadows = true;
        bool receiveShadows = true;
    };
    struct Part {
        const Material* material = nullptr;
        int layer = 0;
        bool castShadows = true;
    };
    struct Chunk {
        int cellX = 0;
        int cellZ = 0;
        std::vector<Member> members;
        std::vector<Part> parts;   // sub-mesh i of `mesh`
        // The parts' materials: white and lit, as colours and lighting values are per vertex.
        std::vector<std::unique_ptr<Material>> paints;
        MeshId mesh{};
        bool dirty = true;
    };

    bool stillSame(const Member& m) const;
    static bool paintsAsBaked(const Member& m);
    void release(Member& m) const;
    void bake(Chunk& chunk);

    Renderer* renderer_ = nullptr;
    std::vector<Chunk> chunks_;
};

}  // namespace eng
