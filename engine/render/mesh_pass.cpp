#include "engine/render/mesh_pass.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/render/frustum.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_sources.h"

namespace eng {
namespace {

constexpr GLint shadowUnit = 1;       // texture unit of the shadow map in the lit program
constexpr GLint reflectionUnit = 2;   // and of the camera's reflection picture
// A run of a small mesh (one part in its places) of at most this many vertices in all may join a
// shared draw (the shadow map's small casters, or small meshes drawn one after another in the
// main passes): copying it costs less than a draw of its own. Runs of many instances (a stretched
// unit box in hundreds of places) stay one instanced draw.
constexpr int smallRunVertices = 1024;
// Pieces of a merged mesh left out of a draw (see MeshPass::pieceSpans) are drawn after all when
// they come between two drawn ones and have at most this many vertices: a draw call of its own
// costs the driver about as much as this many vertices.
constexpr std::uint32_t pieceGapVertices = 384;
// And at most this many draws go to one range of a mesh cut into pieces; beyond it, the smallest
// gaps are filled in.
constexpr size_t maxPieceSpans = 4;

// Fragment stages declare their float precision before the shared block.
std::string fragmentPrefix(const char* defines) {
    return std::string(defines) + "precision highp float;\nprecision highp int;\n" + shaders::frameBlock;
}
std::string vertexPrefix(const char* defines) { return std::string(defines) + shaders::frameBlock; }

// Picks the program as well: these kinds run the lit program, the others the unlit one.
bool isLit(ShaderKind kind) { return kind == ShaderKind::Standard || kind == ShaderKind::Transparent; }

InstanceData instanceOf(const DrawItem& item) {
    InstanceData d;
    d.model = item.world;
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(item.world)));
    for (int k = 0; k < 3; ++k) d.normalMatrix[k] = Vec4(n[k], 0.0f);
    const Material& m = *item.material;
    d.color = Vec4(m.color.r, m.color.g, m.color.b, m.color.a);
    d.texST = Vec4(m.textureScale, m.textureOffset);
    d.params = Vec4(m.smoothness, item.receiveShadows ? 1.0f : 0.0f, std::clamp(m.reflectivity, 0.0f, 1.0f), 0.0f);
    return d;
}

// Two draws share a batch when one instanced call can draw both.
template <class V>
bool sameBatch(const V& a, const V& b) {
    return a.lit == b.lit && a.depthOffset == b.depthOffset && a.texture == b.texture && a.mesh == b.mesh &&
           a.item->subMesh == b.item->subMesh;
}

// The index range an item draws; false for a part its mesh does not have.
bool rangeOf(const DrawItem& item, const GpuMeshLevel& mesh, SubMesh& out) {
    if (item.subMesh < 0) {
        out = {0, mesh.indexCount};
        return true;
    }
    if (static_cast<size_t>(item.subMesh) >= mesh.subMeshes.size()) return false;
    out = mesh.subMeshes[static_cast<size_t>(item.subMesh)];
    return true;
}

GlProgram makeMeshProgram(const char* name, const char* defines) {
    const std::string vs = vertexPrefix(defines) + shaders::meshVertex;
    const std::string fs = fragmentPrefix(defines) + shaders::meshFragment;
    GlProgram p(name, vs, fs);
    p.bindBlock("Frame", 0);
    p.bindSampler("uTexture", 0);
    p.bindSampler("uShadowMap", shadowUnit);
    p.bindSampler("uReflection", reflectionUnit);
    return p;
}

}  // namespace

MeshPass::MeshPass(int shadowMapSize, float detailPixels)
    : shadowSize_(std::clamp(shadowMapSize, 16, 8192)), detailPixels_(detailPixels) {
    shadow_ = GlProgram("Shadow", vertexPrefix("") + shaders::shadowVertex, shaders::shadowFragment);
    shadow_.bindBlock("Frame", 0);
    glGenBuffers(1, &instanceBuffer_);
    makeVertexArray(smallVao_, smallVertexBuffer_, smallIndexBuffer_);
    const GLsizei stride = sizeof(CasterVertex);
    glEnableVertexAttribArray(attrib::position);
    glVertexAttribPointer(attrib::position, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(CasterVertex, position)));
    for (GLuint k = 0; k < 4; ++k) {
        glEnableVertexAttribArray(attrib::model + k);
        glVertexAttribPointer(attrib::model + k, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(CasterVertex, model) + k * sizeof(Vec4)));
    }
    makeVertexArray(sharedVao_, sharedVertexBuffer_, sharedIndexBuffer_);
    const GLsizei sharedStride = sizeof(SharedVertex);
    const struct {
        GLuint location;
        GLint size;
        size_t offset;
    } vertexAttributes[] = {{attrib::position, 3, offsetof(Vertex, position)},
                            {attrib::normal, 3, offsetof(Vertex, normal)},
                            {attrib::uv, 2, offsetof(Vertex, uv)}};
    for (const auto& a : vertexAttributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, sharedStride,
                              reinterpret_cast<void*>(offsetof(SharedVertex, vertex) + a.offset));
    }
    for (GLuint k = 0; k < attrib::instanceCount; ++k) glEnableVertexAttribArray(attrib::model + k);
    bindInstanceAttributes(sharedVertexBuffer_, offsetof(SharedVertex, instance), sharedStride);
    glBindVertexArray(0);
    // Meshes without tints read this constant (context state, not a vertex array's).
    glVertexAttrib4f(attrib::tint, 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib4f(attrib::surface, 0.0f, 0.0f, 0.0f, -1.0f);

    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    shadowFilter_ = ShadowType::Soft;
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

MeshPass::Build& MeshPass::build(bool lit, int shadow, bool reflection, int fog, bool points) {
    Build& b = builds_[lit ? 1 : 0][lit ? shadow : 0][lit && reflection ? 1 : 0][fog][lit && points ? 1 : 0];
    if (b.program.id() == 0) {
        std::string defines = "#define FOG_MODE " + std::to_string(fog) + "\n";
        if (lit) defines += "#define LIT 1\n";
        if (lit && shadow > 0) defines += "#define SHADOWS 1\n";
        if (lit && shadow > 1) defines += "#define SOFT_SHADOWS 1\n";
        if (lit && reflection) defines += "#define REFLECTION 1\n";
        if (lit && points) defines += "#define POINT_LIGHTS 1\n";
        b.program = makeMeshProgram(lit ? "Standard" : "Unlit", defines.c_str());
        b.uniforms.textured = b.program.uniform("uTextured");
    }
    return b;
}

void MeshPass::setShadowMapSize(int texels) {
    texels = std::clamp(texels, 16, 8192);
    if (texels == shadowSize_) return;
    shadowSize_ = texels;
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
}

MeshPass::~MeshPass() {
    glDeleteBuffers(1, &instanceBuffer_);
    deleteVertexArray(smallVao_, smallVertexBuffer_, smallIndexBuffer_);
    deleteVertexArray(sharedVao_, sharedVertexBuffer_, sharedIndexBuffer_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTexture_);
}

// Estimates the box's size on screen from its diagonal and drops one level each time that is below
// a threshold that halves. With detailPixels_ at 100, 30 pixels is below 100 and 50 but not 25, so
// level 2 is chosen if it exists. A single level, or detailPixels_ of zero or less, starts from
// level 0. The mesh must have at least one level, and `coarser` stops at the last.
const GpuMeshLevel* MeshPass::levelFor(const GpuMesh& mesh, const Bounds& world, int coarser) const {
    const int count = static_cast<int>(mesh.levels.size());
    int level = 0;
    if (count > 1 && detailPixels_ > 0.0f) {
        float pixels = glm::length(world.size()) * detail_.pixelsPerMetre;
        // Depth is measured along the view direction. Shadow casters can lie behind the camera,
        // where it is negative; the clamp to the near distance makes them count as close and
        // large.
        if (!detail_.orthographic)
            pixels /= std::max(glm::dot(world.center() - detail_.position, detail_.forward), detail_.nearClip);
        float threshold = detailPixels_;
        while (level + 1 < count && pixels < threshold) {
            ++level;
            threshold *= 0.5f;
        }
    }
    return &mesh.levels[static_cast<size_t>(std::min(level + coarser, count - 1))];
}

MeshPass::Visible MeshPass::visible(const DrawItem& item, const GpuMeshLevel* mesh, float distance,
                                    const GlResources& resources) const {
    const Material& m = *item.material;
    Visible v{&item, mesh, 0, isLit(m.shader), m.depthOffset, distance, 0.0f};
    if (m.shader != ShaderKind::UnlitColor && resources.textures.tryGet(m.texture)) v.texture = resources.texture(m.texture);
    return v;
}

void MeshPass::prepare(const RenderList& list, const CameraDesc& camera, const CameraMatrices& matrices,
                       GlResources& resources, RenderStats& stats) {
    opaque_.clear();
    transparent_.clear();
    reflection_ = camera.reflection && resources.textures.tryGet(camera.reflection) ? resources.texture(camera.reflection) : 0;
    shadowBuild_ = 0;   // until the shadow map is drawn for this camera
    const FogSettings& fog = list.environment.fog;
    fogBuild_ = fog.enabled ? static_cast<int>(fog.mode) + 1 : 0;
    detail_.position = camera.position;
    detail_.forward = camera.rotation * Vec3(0, 0, 1);
    detail_.pixelsPerMetre = matrices.projection[1][1] * static_cast<float>(matrices.viewport.height) * 0.5f;
    detail_.orthographic = camera.orthographic;
    detail_.nearClip = std::max(camera.nearClip, 1e-3f);
    view_ = Frustum(matrices.viewProjection);
    const Frustum& frustum = view_;
    for (const DrawItem& item : list.draws()) {
        const GpuMesh* mesh = resources.meshes.tryGet(item.mesh);
        const bool inMask = item.layer >= 0 && item.layer < 32 && ((camera.cullingMask >> item.layer) & 1u);
        if (!mesh || !item.material || !inMask) {
            ++stats.culledItems;
            continue;
        }
        const Bounds world = mesh->bounds.transformed(item.world);
        if (!frustum.intersects(world)) {
            ++stats.culledItems;
            continue;
        }
        ++stats.visibleItems;
        Visible v = visible(item, levelFor(*mesh, world, 0), glm::distance(world.center(), camera.position), resources);
        v.nearest = glm::distance(glm::clamp(camera.position, world.min, world.max), camera.position);
        (item.material->blended() ? transparent_ : opaque_).push_back(v);
    }
    // Batches of one state together. The keys are handles and list order, never heap addresses,
    // so two runs draw in the same order and equal depths resolve the same way.
    std::sort(opaque_.begin(), opaque_.end(), [](const Visible& a, const Visible& b) {
        if (a.lit != b.lit) return a.lit;
        if (a.depthOffset != b.depthOffset) return a.depthOffset < b.depthOffset;
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.item->mesh.value != b.item->mesh.value) return a.item->mesh.value < b.item->mesh.value;
        if (a.mesh != b.mesh) return std::less<const GpuMeshLevel*>()(a.mesh, b.mesh);   // levels of one mesh
        if (a.item->subMesh != b.item->subMesh) return a.item->subMesh < b.item->subMesh;
        return std::less<const DrawItem*>()(a.item, b.item);   // items of one list: list order
    });
    orderNearestFirst();
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Visible& a, const Visible& b) { return a.distance > b.distance; });
}

MeshPass::Run MeshPass::runAt(const std::vector<Visible>& items, size_t i) {
    const Visible& v = items[i];
    Run run;
    run.first = i;
    run.nearest = v.nearest;
    size_t j = i + 1;
    while (j < items.size() && sameBatch(items[j], v)) run.nearest = std::min(run.nearest, items[j++].nearest);
    run.instances = static_cast<int>(j - i);
    run.valid = rangeOf(*v.item, *v.mesh, run.range);
    if (run.valid && j == i + 1) {
        // A single instance: the next parts of its mesh, drawn with the same state, material and
        // place, join it while their ranges follow on, unless one starts instances of its own.
        while (j < items.size()) {
            const Visible& n = items[j];
            SubMesh next;
            if (n.mesh != v.mesh || n.lit != v.lit || n.depthOffset != v.depthOffset || n.texture != v.texture ||
                n.item->material != v.item->material || n.item->receiveShadows != v.item->receiveShadows ||
                n.item->world != v.item->world || !rangeOf(*n.item, *n.mesh, next) ||
                next.firstIndex != run.range.firstIndex + run.range.indexCount)
                break;
            if (j + 1 < items.size() && sameBatch(items[j + 1], n)) break;
            run.range.indexCount += next.indexCount;
            run.nearest = std::min(run.nearest, n.nearest);
            ++j;
        }
    }
    run.end = j;
    return run;
}

template <class Keep>
int MeshPass::pieceSpans(const GpuMeshLevel& mesh, const SubMesh& range, int instances, const Keep& keep) {
    spans_.clear();
    const auto whole = [&] {
        spans_.push_back(range);
        return mesh.vertexCount * instances;
    };
    if (instances != 1 || mesh.pieces.empty()) return whole();
    const auto first = std::lower_bound(mesh.pieces.begin(), mesh.pieces.end(), range.firstIndex,
                                        [](const MeshPiece& p, std::uint32_t index) { return p.firstIndex < index; });
    const std::uint32_t end = range.firstIndex + range.indexCount;
    auto last = first;
    seen_.clear();
    std::uint32_t at = range.firstIndex;
    for (; at < end; ++last) {
        if (last == mesh.pieces.end() || last->firstIndex != at) return whole();   // not cut along the range
        at += last->indexCount;
        seen_.push_back(keep(last->bounds) ? 1 : 0);
    }
    if (at != end) return whole();
    for (std::uint32_t gapLimit = pieceGapVertices;; gapLimit *= 2) {
        spans_.clear();
        int vertices = 0;
        std::uint32_t gap = 0;
        bool open = false;
        for (auto p = first; p != last; ++p) {
            if (!seen_[static_cast<size_t>(p - first)]) {
                if (open) gap += p->vertexCount;
                continue;
            }
            if (open && gap <= gapLimit) {
                spans_.back().indexCount = p->firstIndex + p->indexCount - spans_.back().firstIndex;
                vertices += static_cast<int>(gap);
            } else {
                spans_.push_back({p->firstIndex, p->indexCount});
            }
            vertices += static_cast<int>(p->vertexCount);
            gap = 0;
            open = true;
        }
        if (spans_.size() <= maxPieceSpans) return vertices;
    }
}

void MeshPass::drawSpans(int instances, RenderStats& stats) {
    for (const SubMesh& span : spans_) {
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(span.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(span.firstIndex * sizeof(std::uint32_t)),
                                static_cast<GLsizei>(instances));
        ++stats.drawCalls;
    }
}

void MeshPass::orderNearestFirst() {
    // The draws as grouped by state, then nearest first: a surface drawn before what it hides
    // spares the hidden one's shading. Surfaces pushed back in depth (base layers under others)
    // come after the rest, so what is laid on them covers them first. Ties keep the state order.
    runs_.clear();
    for (size_t i = 0; i < opaque_.size();) {
        runs_.push_back(runAt(opaque_, i));
        i = runs_.back().end;
    }
    // (A plain sort with the state order as the last key: a stable sort would allocate.)
    std::sort(runs_.begin(), runs_.end(), [&](const Run& a, const Run& b) {
        const float da = opaque_[a.first].depthOffset;
        const float db = opaque_[b.first].depthOffset;
        if (da != db) return da < db;
        if (a.nearest != b.nearest) return a.nearest < b.nearest;
        return a.first < b.first;
    });
    sorted_.clear();
    for (const Run& r : runs_) sorted_.insert(sorted_.end(), opaque_.begin() + static_cast<std::ptrdiff_t>(r.first),
                                              opaque_.begin() + static_cast<std::ptrdiff_t>(r.end));
    opaque_.swap(sorted_);
}

// Instance k belongs to items[k], so the list must keep its order from here until its draws are
// issued. Each item needs a material, which both callers' filters ensure.
void MeshPass::uploadInstances(const std::vector<Visible>& items) {
    instances_.clear();
    for (const Visible& v : items) instances_.push_back(instanceOf(*v.item));
    streamBuffer(GL_ARRAY_BUFFER, instanceBuffer_, instances_.size() * sizeof(InstanceData), instances_.data());
}

void MeshPass::renderShadowMap(const RenderList& list, const SunShadowView& view, ShadowType type,
                               GlResources& resources, RenderStats& stats) {
    if (type != shadowFilter_) {
        // Soft: each lookup compares four texels and blends them; hard: one texel.
        const GLint filter = type == ShadowType::Soft ? GL_LINEAR : GL_NEAREST;
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        shadowFilter_ = type;
    }
    shadowBuild_ = type == ShadowType::Soft ? 2 : type == ShadowType::Hard ? 1 : 0;
    casters_.clear();
    const Frustum frustum(view.viewProjection);
    // The map's box is a sphere around the view, so most of it lies outside the view. A caster
    // matters only when its shadow, the caster swept along the light, can reach the camera's
    // view volume. Its box grows by what a lookup reaches beside its own point (the push along
    // the normal, the soft filter's texels and a few to spare), so no edge of a visible shadow
    // loses a texel.
    const float bias = list.sun() ? std::abs(list.sun()->shadowBias) : 0.0f;
    const Vec3 grow(bias + 4.0f * view.texelSize);
    for (const DrawItem& item : list.draws()) {
        if (!item.castShadows || !item.material || item.material->blended()) continue;
        const GpuMesh* mesh = resources.meshes.tryGet(item.mesh);
        if (!mesh) continue;
        const Bounds world = mesh->bounds.transformed(item.world);
        if (!frustum.intersects(world)) continue;
        if (!view_.intersectsSwept({world.min - grow, world.max + grow}, view.lightDirection)) continue;
        // Shadows are soft and low resolution: one detail level coarser than the view is enough.
        casters_.push_back({&item, levelFor(*mesh, world, 1), 0, false, 0.0f});
    }
    std::sort(casters_.begin(), casters_.end(), [](const Visible& a, const Visible& b) {
        if (a.mesh != b.mesh) return std::less<const GpuMeshLevel*>()(a.mesh, b.mesh);
        if (a.item->subMesh != b.item->subMesh) return a.item->subMesh < b.item->subMesh;
        return std::less<const DrawItem*>()(a.item, b.item);   // items of one list: list order
    });
    stats.shadowCasters += static_cast<int>(casters_.size());

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Back faces into the map: a lit face then never compares against itself (no acne), and
    // open surfaces such as a flat ground cast nothing, so they cost nothing here.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    glUseProgram(shadow_.id());
    uploadInstances(casters_);
    const GpuMeshLevel* boundMesh = nullptr;
    smallVertices_.clear();
    smallIndices_.clear();
    // A caster of a part its mesh does not have casts the whole mesh.
    const auto casterRange = [](const Visible& v) {
        SubMesh range;
        if (!rangeOf(*v.item, *v.mesh, range)) range = {0, v.mesh->indexCount};
        return range;
    };
    const auto samePart = [&](size_t a, size_t b) {
        return casters_[a].mesh == casters_[b].mesh && casters_[a].item->subMesh == casters_[b].item->subMesh;
    };
    for (size_t i = 0; i < casters_.size();) {
        size_t j = i + 1;
        while (j < casters_.size() && samePart(j, i)) ++j;
        const Visible& v = casters_[i];
        SubMesh range = casterRange(v);
        const size_t count = j - i;   // instances of this part
        if (count == 1) {
            // A mesh drawn once with several parts (a merged scenery chunk): the parts that follow
            // each other in its index buffer go into the map in one draw, whatever their materials.
            while (j < casters_.size() && casters_[j].mesh == v.mesh && casters_[j].item->world == v.item->world &&
                   !(j + 1 < casters_.size() && samePart(j + 1, j))) {
                const SubMesh next = casterRange(casters_[j]);
                if (next.firstIndex != range.firstIndex + range.indexCount) break;
                range.indexCount += next.indexCount;
                ++j;
            }
        } else {
            // A mesh of several parts drawn in several places (a vehicle each of its colours a
            // part): when the next part has the same places in the same order and follows in the
            // index buffer, the instances draw both parts at once.
            while (j + count <= casters_.size() && casters_[j].mesh == v.mesh && samePart(j + count - 1, j) &&
                   !(j + count < casters_.size() && samePart(j + count, j))) {
                const SubMesh next = casterRange(casters_[j]);
                bool alike = next.firstIndex == range.firstIndex + range.indexCount;
                for (size_t k = 0; k < count && alike; ++k) alike = casters_[j + k].item->world == casters_[i + k].item->world;
                if (!alike) break;
                range.indexCount += next.indexCount;
                j += count;
            }
        }
        const int instances = static_cast<int>(count);
        if (!v.mesh->vertices.empty() && v.mesh->vertexCount * instances <= smallRunVertices) {
            // Depth only, so where in the pass a caster goes changes nothing in the map.
            stats.vertices += v.mesh->vertexCount * instances;
            for (size_t k = 0; k < count; ++k) gatherSmallCaster(*v.mesh, range, casters_[i + k].item->world);
            i = j;
            continue;
        }
        // A merged chunk's pieces go in by the same test as whole casters.
        const Mat4& world = v.item->world;
        stats.vertices += pieceSpans(*v.mesh, range, instances, [&](const Bounds& piece) {
            const Bounds box = piece.transformed(world);
            return frustum.intersects(box) && view_.intersectsSwept({box.min - grow, box.max + grow}, view.lightDirection);
        });
        const size_t firstInstance = i;
        i = j;
        if (spans_.empty()) continue;
        if (v.mesh != boundMesh) {
            glBindVertexArray(v.mesh->vao);
            boundMesh = v.mesh;
        }
        bindInstanceAttributes(instanceBuffer_, firstInstance * sizeof(InstanceData));
        drawSpans(instances, stats);
    }
    drawSmallCasters(stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindVertexArray(0);
}

void MeshPass::gatherSmallCaster(const GpuMeshLevel& mesh, const SubMesh& range, const Mat4& world) {
    const auto base = static_cast<std::uint32_t>(smallVertices_.size());
    for (const Vertex& v : mesh.vertices) smallVertices_.push_back({v.position, {world[0], world[1], world[2], world[3]}});
    const auto first = mesh.indices.begin() + static_cast<std::ptrdiff_t>(range.firstIndex);
    for (auto it = first; it != first + static_cast<std::ptrdiff_t>(range.indexCount); ++it) smallIndices_.push_back(base + *it);
}

void MeshPass::drawSmallCasters(RenderStats& stats) {
    if (smallIndices_.empty()) return;
    // The vertex array first: the index buffer's binding is part of the bound array's state.
    glBindVertexArray(smallVao_);
    streamBuffer(GL_ARRAY_BUFFER, smallVertexBuffer_, smallVertices_.size() * sizeof(CasterVertex), smallVertices_.data());
    streamBuffer(GL_ELEMENT_ARRAY_BUFFER, smallIndexBuffer_, smallIndices_.size() * sizeof(std::uint32_t),
                 smallIndices_.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(smallIndices_.size()), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
}

bool MeshPass::smallRun(const std::vector<Visible>& items, const Run& run) const {
    const GpuMeshLevel& mesh = *items[run.first].mesh;
    return run.valid && !mesh.vertices.empty() && mesh.tints == 0 && mesh.surfaces == 0 &&
           mesh.vertexCount * run.instances <= smallRunVertices;
}

void MeshPass::batchRuns(const std::vector<Visible>& items) {
    batches_.clear();
    sharedVertices_.clear();
    sharedIndices_.clear();
    for (size_t i = 0; i < items.size(); i = batches_.back().end) batches_.push_back(runAt(items, i));
    // Small runs next to each other whose draws differ only in mesh and instance values become
    // one batch, written over the runs in place.
    size_t out = 0;
    for (size_t k = 0; k < batches_.size();) {
        const Visible& v = items[batches_[k].first];
        size_t e = k + 1;
        if (smallRun(items, batches_[k])) {
            while (e < batches_.size() && smallRun(items, batches_[e])) {
                const Visible& n = items[batches_[e].first];
                if (n.lit != v.lit || n.depthOffset != v.depthOffset || n.texture != v.texture) break;
                ++e;
            }
        }
        if (e == k + 1) {
            batches_[out++] = batches_[k++];
            continue;
        }
        Run batch = batches_[k];
        batch.shared = true;
        batch.end = batches_[e - 1].end;
        batch.instances = 1;
        batch.range.firstIndex = static_cast<std::uint32_t>(sharedIndices_.size());
        const auto firstVertex = sharedVertices_.size();
        for (; k < e; ++k) {
            const Run& r = batches_[k];
            const GpuMeshLevel& mesh = *items[r.first].mesh;
            const auto first = mesh.indices.begin() + static_cast<std::ptrdiff_t>(r.range.firstIndex);
            // One instance per item of a run of instances; a run of one item's parts draws it once.
            for (size_t it = r.first; it < r.first + static_cast<size_t>(r.instances); ++it) {
                const auto base = static_cast<std::uint32_t>(sharedVertices_.size());
                for (const Vertex& vertex : mesh.vertices) sharedVertices_.push_back({vertex, instances_[it]});
                for (auto index = first; index != first + static_cast<std::ptrdiff_t>(r.range.indexCount); ++index)
                    sharedIndices_.push_back(base + *index);
            }
        }
        batch.range.indexCount = static_cast<std::uint32_t>(sharedIndices_.size()) - batch.range.firstIndex;
        batch.vertices = static_cast<int>(sharedVertices_.size() - firstVertex);
        batches_[out++] = batch;
    }
    batches_.resize(out);
    if (sharedIndices_.empty()) return;
    // The vertex array first: the index buffer's binding is part of the bound array's state.
    glBindVertexArray(sharedVao_);
    streamBuffer(GL_ARRAY_BUFFER, sharedVertexBuffer_, sharedVertices_.size() * sizeof(SharedVertex),
                 sharedVertices_.data());
    streamBuffer(GL_ELEMENT_ARRAY_BUFFER, sharedIndexBuffer_, sharedIndices_.size() * sizeof(std::uint32_t),
                 sharedIndices_.data());
    glBindVertexArray(0);
}

void MeshPass::drawRuns(std::vector<Visible>& items, GlResources& resources, RenderStats& stats) {
    if (items.empty()) return;
    uploadInstances(items);
    batchRuns(items);
    glActiveTexture(GL_TEXTURE0 + shadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0 + reflectionUnit);
    glBindTexture(GL_TEXTURE_2D, reflection_ ? reflection_ : resources.white());
    glActiveTexture(GL_TEXTURE0);

    const GlProgram* program = nullptr;
    const ProgramUniforms* uniforms = nullptr;
    GLuint texture = ~0u;
    GLuint boundVao = 0;
    float depthOffset = 0.0f;
    for (const Run& run : batches_) {
        const Visible& v = items[run.first];
        if (!run.valid) continue;
        if (v.depthOffset != depthOffset) {
            depthOffset = v.depthOffset;
            if (depthOffset != 0.0f) {
                glEnable(GL_POLYGON_OFFSET_FILL);
                glPolygonOffset(depthOffset, depthOffset);
            } else {
                glDisable(GL_POLYGON_OFFSET_FILL);
            }
        }
        Build& wantedBuild = build(v.lit, shadowBuild_, reflection_ != 0, fogBuild_, pointsBuild_);
        const GlProgram* wanted = &wantedBuild.program;
        if (wanted != program) {
            program = wanted;
            uniforms = &wantedBuild.uniforms;
            glUseProgram(program->id());
            texture = ~0u;
        }
        if (v.texture != texture) {
            texture = v.texture;
            glUniform1f(uniforms->textured, texture ? 1.0f : 0.0f);
            glBindTexture(GL_TEXTURE_2D, texture ? texture : resources.white());
        }
        const SubMesh& range = run.range;
        const auto* indexOffset = reinterpret_cast<void*>(range.firstIndex * sizeof(std::uint32_t));
        if (run.shared) {
            if (boundVao != sharedVao_) glBindVertexArray(boundVao = sharedVao_);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT, indexOffset);
            ++stats.drawCalls;
            stats.vertices += run.vertices;
            continue;
        }
        // A merged chunk partly in view sends only the pieces in view, in their order.
        const Mat4& world = v.item->world;
        stats.vertices += pieceSpans(*v.mesh, range, run.instances,
                                     [&](const Bounds& piece) { return view_.intersects(piece.transformed(world)); });
        if (spans_.empty()) continue;
        if (v.mesh->vao != boundVao) glBindVertexArray(boundVao = v.mesh->vao);
        bindInstanceAttributes(instanceBuffer_, run.first * sizeof(InstanceData));
        drawSpans(run.instances, stats);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

void MeshPass::drawOpaque(GlResources& resources, RenderStats& stats) {
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    drawRuns(opaque_, resources, stats);
}

// Run after drawOpaque: the depth test hides blended surfaces behind opaque ones, while writes
// stay off so that blended surfaces do not hide each other.
void MeshPass::drawTransparent(GlResources& resources, RenderStats& stats) {
    glEnable(GL_BLEND);
    // Alpha uses a source factor of one so that coverage adds up: 0.5 over 1.0 gives 0.5 + 0.5 =
    // 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    drawRuns(transparent_, resources, stats);
    // Depth writes must be back on before the next depth clear, which the mask would otherwise
    // block.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace eng
