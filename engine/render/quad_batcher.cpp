/*
 * Gathers quads on the CPU, four vertices each, and draws them through a shared index buffer.
 * begin() sets the state, quad() appends to the last batch, and upload() sends the vertices
 * together and leaves the vertex array bound for the drawBatch() calls that follow. A batch is
 * just a range of quads, so its order of arrival is its order in the buffer.
 */
#include "engine/render/quad_batcher.h"

#include <cstddef>

#include "engine/render/gl_resources.h"

namespace eng {

QuadBatcher::QuadBatcher() {
    makeVertexArray(vao_, vbo_, ibo_);
    const GLsizei stride = sizeof(QuadVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    glBindVertexArray(0);
    ensureIndices(1024);
}

QuadBatcher::~QuadBatcher() {
    deleteVertexArray(vao_, vbo_, ibo_);
}

void QuadBatcher::clear() {
    vertices_.clear();
    batches_.clear();
}

void QuadBatcher::begin(GLuint texture, bool alphaFromRed, QuadBlend blend, bool clipped, ScreenRect clip) {
    if (!batches_.empty()) {
        const QuadBatch& b = batches_.back();
        // The rectangle counts only when clipping is on, so unclipped quads share a batch whatever
        // clip they were given.
        if (b.texture == texture && b.alphaFromRed == alphaFromRed && b.blend == blend &&
            b.clipped == clipped && (!clipped || b.clip == clip))
            return;
        // A state set but never drawn with is replaced, which keeps empty batches from piling up.
        if (b.quadCount == 0) batches_.pop_back();
    }
    QuadBatch b;
    b.firstQuad = static_cast<std::uint32_t>(quadCount());
    b.texture = texture;
    b.alphaFromRed = alphaFromRed;
    b.blend = blend;
    b.clipped = clipped;
    b.clip = clip;
    batches_.push_back(b);
}

void QuadBatcher::quad(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c, const QuadVertex& d) {
    if (batches_.empty()) begin(0, false, QuadBlend::Alpha);
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    vertices_.push_back(d);
    ++batches_.back().quadCount;
}

void QuadBatcher::ensureIndices(size_t quads) {
    if (quads <= indexQuads_) return;
    // Doubling keeps regrowth rare: 3000 quads take the capacity from 1024 to 4096.
    size_t n = indexQuads_ ? indexQuads_ : 1024;
    while (n < quads) n *= 2;
    indexScratch_.resize(n * 6);
    for (size_t q = 0; q < n; ++q) {
        const auto base = static_cast<std::uint32_t>(q * 4);
        std::uint32_t* i = &indexScratch_[q * 6];
        // Two triangles share the corner a and the diagonal to c: quad 2 gives 8, 9, 10 and 8, 10,
        // 11.
        i[0] = base; i[1] = base + 1; i[2] = base + 2;
        i[3] = base; i[4] = base + 2; i[5] = base + 3;
    }
    // The element buffer binding belongs to the vertex array, so that must be bound before the
    // indices are filled.
    glBindVertexArray(vao_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(std::uint32_t)),
                 indexScratch_.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexQuads_ = n;
}

void QuadBatcher::upload() {
    // Must come before the bind below, because growing the indices unbinds the vertex array.
    ensureIndices(quadCount());
    glBindVertexArray(vao_);
    streamBuffer(GL_ARRAY_BUFFER, vbo_, vertices_.size() * sizeof(QuadVertex), vertices_.data());
}

void QuadBatcher::drawBatch(const QuadBatch& batch) const {
    if (batch.quadCount == 0) return;
    // The offset is in bytes: a batch starting at quad 10 begins at 10 * 6 * 4 = 240.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(batch.firstQuad) * 6 * sizeof(std::uint32_t)));
}

}  // namespace eng
