#pragma once
// GPU copies of meshes, textures and render targets, and the tables that own them.
#include <span>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/font_atlas.h"
#include "engine/render/gl.h"
#include "engine/render/image_atlas.h"
#include "engine/render/image.h"
#include "engine/render/mesh_data.h"
#include "engine/render/render_settings.h"
#include "engine/render/slot_table.h"

namespace eng {

// Vertex attribute locations shared by the mesh programs.
namespace attrib {
inline constexpr GLuint position = 0;
inline constexpr GLuint normal = 1;
inline constexpr GLuint uv = 2;
inline constexpr GLuint model = 3;          // 4 columns: 3..6
inline constexpr GLuint normalMatrix = 7;   // 3 columns: 7..9
inline constexpr GLuint color = 10;
inline constexpr GLuint texST = 11;
inline constexpr GLuint params = 12;
inline constexpr GLuint instanceCount = 10;  // per-instance attributes, from `model` on
inline constexpr GLuint tint = 13;           // per vertex when the mesh has tints; else constant white
inline constexpr GLuint surface = 14;        // per vertex when the mesh has surfaces; else w = -1: none
}  // namespace attrib

// Per-instance data of an instanced mesh draw: where the instance is, and the material values
// that differ between materials of one shader and texture, so those draw in one call.
struct InstanceData {
    Mat4 model{1.0f};
    Vec4 normalMatrix[3] = {};   // columns, xyz used
    Vec4 color{1.0f};
    Vec4 texST{1.0f, 1.0f, 0.0f, 0.0f};   // texture scale (xy) and offset (zw)
    Vec4 params{0.0f};                    // smoothness, receives shadows (0 or 1), reflectivity
};

// Meshes of up to this many vertices keep their vertices and indices in memory as well: small
// meshes, whatever their mesh, are gathered into shared draws (see MeshPass).
inline constexpr int smallMeshVertices = 256;

// One level of detail of a mesh on the GPU.
struct GpuMeshLevel {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLuint tints = 0;      // 0: the mesh has none
    GLuint surfaces = 0;   // 0: the mesh has none
    std::vector<SubMesh> subMeshes;
    std::vector<MeshPiece> pieces;   // see MeshData::pieces
    std::uint32_t indexCount = 0;
    int vertexCount = 0;
    // A small mesh's vertices and indices (see smallMeshVertices); empty for larger ones.
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

// A mesh: its full detail first, then coarser versions for when it is small on screen.
struct GpuMesh {
    std::vector<GpuMeshLevel> levels;
    Bounds bounds;   // of the full detail
};

struct GpuTexture {
    GLuint id = 0;
    glm::ivec2 size{0};
    bool ownedByTarget = false;   // freed with its render target
    AtlasPlace atlas;             // a copy in the UI image atlas, if it has one
};

struct GpuTarget {
    GLuint fbo = 0;
    GLuint color = 0;   // texture
    GLuint depth = 0;   // renderbuffer (0 when made without depth)
    glm::ivec2 size{0};
    TextureId texture{};
};

// Lower levels are kept only when they have as many parts as the full mesh (materials map by part).
GpuMesh uploadMesh(const MeshData& data, std::span<const MeshData> lowerDetail);
void releaseMesh(GpuMesh& mesh);

GLuint uploadTexture(const Image& image, const TextureSettings& settings);

// Throws RenderError when the framebuffer is incomplete.
GpuTarget makeTarget(glm::ivec2 size, bool withDepth);
void releaseTarget(GpuTarget& target);

// A vertex array with a vertex and an index buffer of its own (filled later, e.g. streamed each
// frame): makes the three and leaves the array bound with both buffers attached.
void makeVertexArray(GLuint& vao, GLuint& vertexBuffer, GLuint& indexBuffer);
void deleteVertexArray(GLuint& vao, GLuint& vertexBuffer, GLuint& indexBuffer);

// Replaces a buffer's contents that the GPU may still be reading: fresh storage first, then
// the data. (Writing the old storage in place would make a software rasteriser wait for every
// queued frame that reads it.) Leaves `buffer` bound to `target`.
void streamBuffer(GLenum target, GLuint buffer, size_t size, const void* data);

// Points the instance attributes of the bound vertex array at `byteOffset` in `buffer`, one
// InstanceData each `stride` bytes.
void bindInstanceAttributes(GLuint buffer, size_t byteOffset, GLsizei stride = sizeof(InstanceData));

class GlResources {
public:
    GlResources();
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    SlotTable<MeshId, GpuMesh> meshes;
    SlotTable<TextureId, GpuTexture> textures;
    SlotTable<RenderTargetId, GpuTarget> targets;

    // The texture's GL name, or plain white when the id is none or stale.
    GLuint texture(TextureId id) const;
    GLuint white() const { return white_; }
    GLuint softDisc() const { return softDisc_; }   // round particle sprite

    // UI pictures: a texture that suits the image atlas gets a place there, filled before the
    // next overlay draw; a removed texture gives its place back.
    ImageAtlas images;
    void offerToAtlas(TextureId id, const TextureSettings& settings);
    void copyPendingPictures();

    // The glyph page as a texture, brought up to date when its pixels changed since last time
    // (only the changed rows are sent unless the page grew). One GlResources uploads a page.
    GLuint glyphTexture(GlyphPage& page);
    GLuint atlasTexture(const FontAtlas& atlas) { return glyphTexture(atlas.page()); }

private:
    struct PageTexture {
        GLuint id = 0;
        std::uint32_t revision = 0;
        glm::ivec2 size{0};
    };
    GLuint white_ = 0;
    GLuint softDisc_ = 0;
    std::unordered_map<const GlyphPage*, PageTexture> pages_;
    std::vector<TextureId> pendingPictures_;
};

}  // namespace eng
