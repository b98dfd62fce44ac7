#include "engine/render/static_batch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shape.h"
#include "engine/render/render_list.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {

// The mesh a renderer draws, in its own space, at full detail. Equal shapes share one copy.
std::shared_ptr<const MeshData> meshOf(const MeshRenderer& r,
                                       std::map<std::string, std::shared_ptr<const MeshData>>& made) {
    if (r.customMesh()) return r.customMesh();
    const std::span<const MeshShape> parts =
        r.parts.empty() ? std::span<const MeshShape>(&r.shape, 1) : std::span<const MeshShape>(r.parts);
    std::string key = shapeKey(parts);
    auto& slot = made[key];
    if (!slot) {
        const bool single = parts.size() == 1 && parts[0].position == Vec3(0.0f) &&
                            parts[0].rotation == identityRotation() && parts[0].scale == Vec3(1.0f);
        slot = std::make_shared<const MeshData>(single ? makeShape(parts[0]) : makeCompound(parts));
    }
    return slot;
}

// The texture a material shows: a plain-colour shader ignores the one it names.
TextureId shownTexture(const Material& m) { return m.shader == ShaderKind::UnlitColor ? TextureId{} : m.texture; }

// Materials that a merged mesh draws in one call: it carries the colours and the lighting values
// (smoothness, reflectivity, lit or not) in its vertices, so only what a draw binds splits them.
bool drawAlike(const Material& a, const Material& b) {
    return shownTexture(a) == shownTexture(b) && a.textureScale == b.textureScale &&
           a.textureOffset == b.textureOffset && a.depthOffset == b.depthOffset;
}
bool paintsAlike(const Material& a, const Material& b) {
    return a.color == b.color && a.shader == b.shader && a.texture == b.texture && a.smoothness == b.smoothness &&
           a.reflectivity == b.reflectivity && drawAlike(a, b);
}

// A material's lighting values as the vertices of a merged mesh carry them (see MeshData::surfaces).
Vec4 surfaceOf(const Material& m, bool receiveShadows) {
    const bool lit = m.shader == ShaderKind::Standard || m.shader == ShaderKind::Transparent;
    return {m.smoothness, receiveShadows ? 1.0f : 0.0f, std::clamp(m.reflectivity, 0.0f, 1.0f), lit ? 0.0f : 1.0f};
}

// Records the indices and vertices added since `firstIndex` and `firstVertex` as a piece of
// `data`, joined to the piece before when that one is of the same part (starts at or after
// `partStart`) and both fit in one piece's width. The order of the indices stays as it is.
void recordPiece(MeshData& data, std::uint32_t firstIndex, std::uint32_t firstVertex, std::uint32_t partStart) {
    const auto indexCount = static_cast<std::uint32_t>(data.indices.size()) - firstIndex;
    if (indexCount == 0) return;
    Bounds box{Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest())};
    for (std::uint32_t k = firstIndex; k < firstIndex + indexCount; ++k) {
        const Vec3& p = data.vertices[data.indices[k]].position;
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    const auto vertexCount = static_cast<std::uint32_t>(data.vertices.size()) - firstVertex;
    if (!data.pieces.empty() && data.pieces.back().firstIndex >= partStart) {
        MeshPiece& last = data.pieces.back();
        const Bounds joined{glm::min(last.bounds.min, box.min), glm::max(last.bounds.max, box.max)};
        if (joined.size().x <= StaticBatch::pieceSize && joined.size().z <= StaticBatch::pieceSize) {
            last.indexCount += indexCount;
            last.vertexCount += vertexCount;
            last.bounds = joined;
            return;
        }
    }
    data.pieces.push_back({firstIndex, indexCount, vertexCount, box});
}

bool anyBlended(const std::vector<const Material*>& materials) {
    return std::any_of(materials.begin(), materials.end(), [](const Material* m) { return m && m->blended(); });
}

}  // namespace

int StaticBatch::memberCount() const {
    int n = 0;
    for (const Chunk& c : chunks_) n += static_cast<int>(c.members.size());
    return n;
}

void StaticBatch::add(GameObject& root, Renderer& renderer) {
    if (renderer_ && renderer_ != &renderer) clear();
    renderer_ = &renderer;
    std::vector<MeshRenderer*> found;
    root.componentsInChildren<MeshRenderer>(found, false);
    std::map<std::string, std::shared_ptr<const MeshData>> made;
    for (MeshRenderer* r : found) {
        if (!r->isActiveAndEnabled() || r->meshSerial_ == batchedSerial) continue;
        const std::vector<const Material*>& materials = r->materialArray().pointers();
        if (materials.empty() || anyBlended(materials)) continue;   // blended surfaces sort by distance
        Member m{r, meshOf(*r, made), r->transform().localToWorldMatrix(), materials, {}, r->gameObject().layer,
                 r->castShadows, r->receiveShadows};
        for (const Material* p : materials) m.paints.push_back(p ? *p : Material{});
        if (m.mesh->vertices.empty()) continue;
        const Vec3 centre = m.mesh->bounds().transformed(m.world).center();
        const int cx = static_cast<int>(std::floor(centre.x / cellSize));
        const int cz = static_cast<int>(std::floor(centre.z / cellSize));
        auto chunk = std::find_if(chunks_.begin(), chunks_.end(),
                                  [&](const Chunk& c) { return c.cellX == cx && c.cellZ == cz; });
        if (chunk == chunks_.end()) {
            Chunk made;
            made.cellX = cx;
            made.cellZ = cz;
            chunks_.push_back(std::move(made));
            chunk = chunks_.end() - 1;
        }
        chunk->members.push_back(std::move(m));
        chunk->dirty = true;
        r->meshSerial_ = batchedSerial;
    }
}

bool StaticBatch::stillSame(const Member& m) const {
    const MeshRenderer* r = m.renderer.get();
    if (!r || !r->isActiveAndEnabled() || r->meshSerial_ != batchedSerial) return false;
    if (r->customMesh() && r->customMesh() != m.mesh) return false;
    return r->castShadows == m.castShadows && r->receiveShadows == m.receiveShadows &&
           r->gameObject().layer == m.layer && r->materialArray().pointers() == m.materials && paintsAsBaked(m) &&
           r->transform().localToWorldMatrix() == m.world;
}

bool StaticBatch::paintsAsBaked(const Member& m) {
    // A material changed in code (a colour fading, say) no longer paints like the part it was
    // baked into.
    for (size_t i = 0; i < m.materials.size(); ++i)
        if (m.materials[i] && !paintsAlike(*m.materials[i], m.paints[i])) return false;
    return true;
}

void StaticBatch::release(Member& m) const {
    // Serial 0: the renderer makes its own mesh again at the next frame.
    if (MeshRenderer* r = m.renderer.get(); r && r->meshSerial_ == batchedSerial) r->meshSerial_ = 0;
}

void StaticBatch::gather(RenderList& list) {
    for (Chunk& chunk : chunks_) {
        const auto changed = std::partition(chunk.members.begin(), chunk.members.end(),
                                            [&](const Member& m) { return stillSame(m); });
        if (changed != chunk.members.end()) {
            for (auto it = changed; it != chunk.members.end(); ++it) release(*it);
            chunk.members.erase(changed, chunk.members.end());
            chunk.dirty = true;
        }
        if (chunk.dirty) bake(chunk);
        if (!chunk.mesh) continue;
        for (size_t i = 0; i < chunk.parts.size(); ++i) {
            const Part& p = chunk.parts[i];
            // Whether a surface takes shadows is in its vertices.
            list.addDraw({chunk.mesh, static_cast<int>(i), p.material, Mat4(1.0f), p.castShadows, true, p.layer});
        }
    }
    std::erase_if(chunks_, [](const Chunk& c) { return c.members.empty(); });   // baked empty: no mesh left
}

void StaticBatch::bake(Chunk& chunk) {
    chunk.dirty = false;
    if (chunk.mesh) renderer_->destroyMesh(chunk.mesh);
    chunk.mesh = {};
    chunk.parts.clear();
    // The parts: one per bound state (texture, its placement, depth offset), layer and shadow
    // casting; shadow casters first, so the shadow pass finds them side by side and the main pass
    // draws a state's casting and other parts as one range. Within that, in the order the members
    // first name them.
    struct Piece {
        const Member* member;
        int subMesh;   // -1: the whole mesh
        Color color;
        Vec4 surface;
    };
    std::vector<std::vector<Piece>> pieces;
    chunk.paints.clear();
    const auto paintOf = [&](const Material& material) -> const Material* {
        for (const auto& own : chunk.paints)
            if (drawAlike(*own, material)) return own.get();
        // The parts' own material: white and lit, as the members' colours and lighting values
        // are in the vertices.
        Material& own = *chunk.paints.emplace_back(std::make_unique<Material>());
        own.name = "merged";
        own.texture = shownTexture(material);
        own.textureScale = material.textureScale;
        own.textureOffset = material.textureOffset;
        own.depthOffset = material.depthOffset;
        return &own;
    };
    const auto partOf = [&](const Member& m, const Material& material) {
        const Material* paint = paintOf(material);
        for (size_t i = 0; i < chunk.parts.size(); ++i) {
            const Part& p = chunk.parts[i];
            if (p.material == paint && p.layer == m.layer && p.castShadows == m.castShadows) return i;
        }
        chunk.parts.push_back({paint, m.layer, m.castShadows});
        pieces.emplace_back();
        return chunk.parts.size() - 1;
    };
    const auto addPiece = [&](const Member& m, int subMesh, const Material& material) {
        pieces[partOf(m, material)].push_back({&m, subMesh, material.color, surfaceOf(material, m.receiveShadows)});
    };
    for (const Member& m : chunk.members) {
        // As a render list draws it: one material covers the whole mesh, several paint a part each.
        if (m.materials.size() == 1) {
            if (const Material* mat = m.materials[0]) addPiece(m, -1, *mat);
            continue;
        }
        for (int i = 0; i < static_cast<int>(m.materials.size()) && i < m.mesh->subMeshCount(); ++i)
            if (const Material* mat = m.materials[static_cast<size_t>(i)]) addPiece(m, i, *mat);
    }
    // Casters first. The first state (most often the plain colours) last among the casters and
    // first among the rest, so its two parts follow each other and draw as one range.
    std::vector<size_t> order(chunk.parts.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto paintIndex = [&](const Material* paint) {
        for (size_t i = 0; i < chunk.paints.size(); ++i)
            if (chunk.paints[i].get() == paint) return i;
        return chunk.paints.size();
    };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Part& x = chunk.parts[a];
        const Part& y = chunk.parts[b];
        if (x.castShadows != y.castShadows) return x.castShadows;
        const size_t px = paintIndex(x.material);
        const size_t py = paintIndex(y.material);
        return x.castShadows ? px > py : px < py;
    });

    MeshData data;
    std::vector<Part> parts;
    for (const size_t p : order) {
        const auto first = static_cast<std::uint32_t>(data.indices.size());
        for (const Piece& piece : pieces[p]) {
            const auto pieceIndex = static_cast<std::uint32_t>(data.indices.size());
            const auto pieceVertex = static_cast<std::uint32_t>(data.vertices.size());
            const MeshData& mesh = *piece.member->mesh;
            const Mat4& world = piece.member->world;
            const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(world)));
            const SubMesh range = piece.subMesh < 0 ? SubMesh{0, static_cast<std::uint32_t>(mesh.indices.size())}
                                                    : mesh.subMesh(piece.subMesh);
            // Only the vertices this range uses, each once.
            std::vector<std::uint32_t> remap(mesh.vertices.size(), ~0u);
            for (std::uint32_t k = range.firstIndex; k < range.firstIndex + range.indexCount; ++k) {
                const std::uint32_t v = mesh.indices[k];
                if (remap[v] == ~0u) {
                    const Vertex& src = mesh.vertices[v];
                    const Vec3 n = normals * src.normal;
                    remap[v] = data.addVertex(Vec3(world * Vec4(src.position, 1.0f)),
                                              glm::length(n) > 0.0f ? glm::normalize(n) : n, src.uv);
                    data.tints.push_back(piece.color);
                    data.surfaces.push_back(piece.surface);
                }
                data.indices.push_back(remap[v]);
            }
            recordPiece(data, pieceIndex, pieceVertex, first);
        }
        data.subMeshes.push_back({first, static_cast<std::uint32_t>(data.indices.size()) - first});
        parts.push_back(chunk.parts[p]);
    }
    chunk.parts = std::move(parts);
    if (data.indices.empty()) {
        chunk.parts.clear();
        return;
    }
    chunk.mesh = renderer_->createMesh(data);
}

void StaticBatch::clear() {
    for (Chunk& chunk : chunks_) {
        for (Member& m : chunk.members) release(m);
        if (chunk.mesh && renderer_) renderer_->destroyMesh(chunk.mesh);
    }
    chunks_.clear();
    renderer_ = nullptr;
}

}  // namespace eng
