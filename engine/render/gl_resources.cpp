/*
 * Turns mesh data, images, target sizes and glyph pages into OpenGL objects and deletes them
 * again. A mesh gets one vertex array per kept detail level; its instance attributes are enabled
 * there but get their source from bindInstanceAttributes, which has to run before a draw that
 * reads them. GlResources holds the tables of live objects, two built-in textures and one texture
 * per glyph page. UI pictures take two steps: offerToAtlas reserves a place and queues the id,
 * then copyPendingPictures fills the queued places. The GL context must be current from the
 * constructor through the destructor.
 */
#include "engine/render/gl_resources.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/render/render_error.h"

namespace eng {

namespace {

// Builds one detail level with its own vertex array. The array remembers the index buffer binding
// and, for each attribute, the buffer bound to GL_ARRAY_BUFFER at the moment of
// glVertexAttribPointer, so each pointer call has to follow the bind of its own buffer.
GpuMeshLevel uploadLevel(const MeshData& data) {
    GpuMeshLevel mesh;
    mesh.indexCount = static_cast<std::uint32_t>(data.indices.size());
    mesh.vertexCount = static_cast<int>(data.vertices.size());
    mesh.subMeshes.reserve(static_cast<size_t>(data.subMeshCount()));
    for (int i = 0; i < data.subMeshCount(); ++i) mesh.subMeshes.push_back(data.subMesh(i));
    mesh.pieces = data.pieces;
    // The limit is inclusive: a mesh of 256 vertices keeps its copy, one of 257 leaves both
    // vectors empty.
    if (mesh.vertexCount <= smallMeshVertices) {
        mesh.vertices = data.vertices;
        mesh.indices = data.indices;
    }

    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ibo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(attrib::position);
    glVertexAttribPointer(attrib::position, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(attrib::normal);
    glVertexAttribPointer(attrib::normal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(attrib::uv);
    glVertexAttribPointer(attrib::uv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // Locations 3 to 12 advance once per instance instead of once per vertex. They get no pointers
    // here, because the instance buffer and offset are known only when drawing.
    for (GLuint k = 0; k < attrib::instanceCount; ++k) {
        glEnableVertexAttribArray(attrib::model + k);
        glVertexAttribDivisor(attrib::model + k, 1);
    }
    // Tints count only when there is exactly one per vertex, since a shorter array would be read
    // past its end. Otherwise the attribute stays disabled and the shader sees the constant
    // attribute value, and mesh.tints stays 0.
    if (!data.tints.empty() && data.tints.size() == data.vertices.size()) {
        glGenBuffers(1, &mesh.tints);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.tints);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.tints.size() * sizeof(Color)), data.tints.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(attrib::tint);
        glVertexAttribPointer(attrib::tint, 4, GL_FLOAT, GL_FALSE, sizeof(Color), nullptr);
    }
    // Same rule as for tints: one entry per vertex, or the attribute stays a constant.
    if (!data.surfaces.empty() && data.surfaces.size() == data.vertices.size()) {
        glGenBuffers(1, &mesh.surfaces);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.surfaces);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.surfaces.size() * sizeof(Vec4)),
                     data.surfaces.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(attrib::surface);
        glVertexAttribPointer(attrib::surface, 4, GL_FLOAT, GL_FALSE, sizeof(Vec4), nullptr);
    }
    // Unbinding keeps later index buffer binds and attribute calls from changing this mesh's
    // array.
    glBindVertexArray(0);
    return mesh;
}

}  // namespace

// Skipped levels leave no gap, so a position in `levels` need not match one in `lowerDetail`: if
// the second of three coarser versions has a different part count, the result is full, first,
// third. The full mesh is uploaded unconditionally and is level 0.
GpuMesh uploadMesh(const MeshData& data, std::span<const MeshData> lowerDetail) {
    GpuMesh mesh;
    mesh.bounds = data.bounds();
    mesh.levels.reserve(1 + lowerDetail.size());
    mesh.levels.push_back(uploadLevel(data));
    for (const MeshData& level : lowerDetail)
        if (level.subMeshCount() == data.subMeshCount() && !level.indices.empty())
            mesh.levels.push_back(uploadLevel(level));
    return mesh;
}

// Resetting the mesh drops the deleted names along with the level list, so a second call finds no
// levels and does nothing.
void releaseMesh(GpuMesh& mesh) {
    for (GpuMeshLevel& level : mesh.levels) {
        glDeleteVertexArrays(1, &level.vao);
        glDeleteBuffers(1, &level.vbo);
        glDeleteBuffers(1, &level.ibo);
        if (level.tints) glDeleteBuffers(1, &level.tints);
        if (level.surfaces) glDeleteBuffers(1, &level.surfaces);
    }
    mesh = {};
}

// The index buffer binding belongs to the vertex array, but the GL_ARRAY_BUFFER binding does not:
// it is left in place so that the caller's glVertexAttribPointer calls pick up vertexBuffer.
void makeVertexArray(GLuint& vao, GLuint& vertexBuffer, GLuint& indexBuffer) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
}

void deleteVertexArray(GLuint& vao, GLuint& vertexBuffer, GLuint& indexBuffer) {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    // GL ignores deletes of name 0, so after this a repeated call has no effect.
    vao = vertexBuffer = indexBuffer = 0;
}

void streamBuffer(GLenum target, GLuint buffer, size_t size, const void* data) {
    glBindBuffer(target, buffer);
    // A null pointer allocates storage without filling it, which lets the driver keep the old
    // storage alive for draws still queued.
    glBufferData(target, static_cast<GLsizeiptr>(size), nullptr, GL_STREAM_DRAW);
    if (size > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(size), data);
}

// Works on whichever vertex array is bound, and changes its state. ES 3.0 has no base instance for
// draws, so a batch that starts at instance n of a shared buffer is reached through byteOffset, as
// n * stride. With 16-byte Vec4 the model columns lie at 0 to 63, the normal matrix at 64 to 111
// and the colour at 112.
void bindInstanceAttributes(GLuint buffer, size_t byteOffset, GLsizei stride) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (GLuint k = 0; k < 4; ++k)
        glVertexAttribPointer(attrib::model + k, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(byteOffset + k * sizeof(Vec4)));
    // The shadow pass reads only the model matrix, but every enabled attribute points at live
    // data of this buffer all the same.
    for (GLuint k = 0; k < 3; ++k)
        glVertexAttribPointer(attrib::normalMatrix + k, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(byteOffset + (4 + k) * sizeof(Vec4)));
    glVertexAttribPointer(attrib::color, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(byteOffset + offsetof(InstanceData, color)));
    glVertexAttribPointer(attrib::texST, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(byteOffset + offsetof(InstanceData, texST)));
    glVertexAttribPointer(attrib::params, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(byteOffset + offsetof(InstanceData, params)));
}

// Leaves the new texture bound to the active texture unit.
GLuint uploadTexture(const Image& image, const TextureSettings& settings) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.data());
    const GLint wrap = settings.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (settings.filtered) {
        // Mipmaps are built from level 0, so this has to come after glTexImage2D.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        // GL's default minifying filter expects mipmaps; without them the texture would be
        // incomplete, so the filter must be set here too.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return id;
}

GpuTarget makeTarget(glm::ivec2 size, bool withDepth) {
    GpuTarget t;
    // A zero or negative side becomes 1, so a 0x720 request makes a 1x720 target; the error text
    // below still reports the size asked for.
    t.size = glm::max(size, glm::ivec2(1));
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.size.x, t.size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.size.x, t.size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    // The status describes the bound framebuffer, so it is read before framebuffer 0 is bound
    // again. The caller's earlier framebuffer binding is not restored.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // No one else holds these names yet, so they are freed before the throw.
        releaseTarget(t);
        throw RenderError("render target " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                          ": framebuffer incomplete (" + std::to_string(status) + ")");
    }
    return t;
}

void releaseTarget(GpuTarget& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = {};
}

GlResources::GlResources() {
    white_ = uploadTexture(Image(1, 1, {255, 255, 255, 255}), {true, false});
    // A round sprite with a soft edge: full in the middle, fading to nothing at the rim.
    constexpr int side = 64;
    Image disc(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Adding half a pixel samples at pixel centres, which keeps the disc symmetric:
            // columns 31 and 32 give -0.015625 and +0.015625.
            const float dx = (static_cast<float>(x) + 0.5f) / side * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / side * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
            // The smoothstep curve flattens the fade at both ends. Halfway out, a = 0.5 gives 0.25
            // * 2 = 0.5, stored as 127; in the corners r exceeds 1, so a is clamped to 0. Colour
            // stays white throughout and only alpha varies.
            disc.set(x, y, {255, 255, 255, static_cast<std::uint8_t>(a * a * (3.0f - 2.0f * a) * 255.0f)});
        }
    }
    softDisc_ = uploadTexture(disc, {false, true});
}

GlResources::~GlResources() {
    meshes.forEach([](GpuMesh& m) { releaseMesh(m); });
    targets.forEach([](GpuTarget& t) { releaseTarget(t); });
    textures.forEach([](GpuTexture& t) {
        // A target's texture shares its GL name with the target's colour attachment, which the
        // line for targets has already deleted.
        if (!t.ownedByTarget) glDeleteTextures(1, &t.id);
    });
    for (auto& [page, tex] : pages_) glDeleteTextures(1, &tex.id);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &softDisc_);
}

GLuint GlResources::texture(TextureId id) const {
    const GpuTexture* t = textures.tryGet(id);
    return t ? t->id : white_;
}

// Does nothing for a stale id, a target's texture or a picture the atlas does not suit. A negative
// page means no place was found, so nothing is queued and the texture simply keeps its own
// storage.
void GlResources::offerToAtlas(TextureId id, const TextureSettings& settings) {
    GpuTexture* t = textures.tryGet(id);
    if (!t || t->ownedByTarget || !ImageAtlas::suits(t->size, settings)) return;
    t->atlas = images.reserve(t->size);
    if (t->atlas.page >= 0) pendingPictures_.push_back(id);
}

void GlResources::copyPendingPictures() {
    // A texture may be destroyed between the offer and this copy; its id then finds nothing and is
    // skipped.
    for (const TextureId id : pendingPictures_)
        if (GpuTexture* t = textures.tryGet(id)) images.copy(t->id, t->size, t->atlas);
    pendingPictures_.clear();
}

GLuint GlResources::glyphTexture(GlyphPage& page) {
    // A first lookup creates an entry with revision 0 and size 0x0. Page revisions start at 1, so
    // the new entry counts as stale and takes the full upload below.
    PageTexture& tex = pages_[&page];
    if (tex.revision == page.revision()) return tex.id;
    if (!tex.id) glGenTextures(1, &tex.id);
    glBindTexture(GL_TEXTURE_2D, tex.id);
    // Rows are one byte per pixel and packed without gaps; the usual alignment of 4 would misread
    // widths that are not multiples of 4. It is set back to 4 after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const glm::ivec2 size(page.width(), page.height());
    // A changed size needs new storage, so the whole page is sent and the record of changed rows
    // does not matter.
    if (size != tex.size) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size.x, size.y, 0, GL_RED, GL_UNSIGNED_BYTE, page.pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        tex.size = size;
    } else if (page.dirtyFirst(GlyphUpload::Texture) < page.dirtyEnd(GlyphUpload::Texture)) {
        const int first = page.dirtyFirst(GlyphUpload::Texture);
        // Sends whole rows only: with rows 10 to 13 changed on a page 2048 wide, it sends 4 rows
        // starting at byte 20480.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, size.x, page.dirtyEnd(GlyphUpload::Texture) - first, GL_RED,
                        GL_UNSIGNED_BYTE, page.pixels().data() + static_cast<size_t>(first) * size.x);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Clears only the Texture record; the Overlay uploader still sees its own changed rows.
    page.markUploaded(GlyphUpload::Texture);
    tex.revision = page.revision();
    return tex.id;
}

}  // namespace eng
