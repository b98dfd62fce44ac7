#pragma once
// Streams textured, coloured quads to the GPU in batches that share a texture and blending:
// the effects (3D) and the overlay (2D) both draw through one. Storage is kept between frames.
#include <cstdint>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/image.h"
#include "engine/render/screen_rect.h"

namespace eng {

struct QuadVertex {
    Vec3 position{0.0f};   // world metres (effects) or pixels with z = 0 (overlay)
    Vec2 uv{0.0f};
    Rgba8 color{};
};

enum class QuadBlend { Alpha, Additive };

struct QuadBatch {
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
    GLuint texture = 0;
    bool alphaFromRed = false;   // glyph atlas: coverage in the red channel
    QuadBlend blend = QuadBlend::Alpha;
    bool clipped = false;
    ScreenRect clip;             // pixels (overlay only)
};

class QuadBatcher {
public:
    QuadBatcher();
    ~QuadBatcher();
    QuadBatcher(const QuadBatcher&) = delete;
    QuadBatcher& operator=(const QuadBatcher&) = delete;

    void clear();
    // Starts a new batch unless the last one has the same state.
    void begin(GLuint texture, bool alphaFromRed, QuadBlend blend, bool clipped = false, ScreenRect clip = {});
    // Corners in order round the quad: a bottom-left, b top-left, c top-right, d bottom-right.
    void quad(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c, const QuadVertex& d);

    bool empty() const { return vertices_.empty(); }
    size_t quadCount() const { return vertices_.size() / 4; }
    const std::vector<QuadBatch>& batches() const { return batches_; }

    // Uploads and binds the vertex array; then drawBatch() for each batch.
    void upload();
    void drawBatch(const QuadBatch& batch) const;

private:
    void ensureIndices(size_t quads);

    std::vector<QuadVertex> vertices_;
    std::vector<QuadBatch> batches_;
    std::vector<std::uint32_t> indexScratch_;
    size_t indexQuads_ = 0;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
};

}  // namespace eng
