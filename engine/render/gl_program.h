#pragma once
// A linked GLSL ES 3.00 program and its uniform locations.
#include <string>
#include <string_view>

#include "engine/render/gl.h"

namespace eng {

class GlProgram {
public:
    GlProgram() = default;
    // `defines` goes right after the version line ("#define LIT 1\n"). Throws RenderError with the
    // compiler's log, naming the program.
    GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
              std::string_view defines = {});
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return id_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    // Binds a uniform block to a binding point (no-op when the program lacks the block).
    void bindBlock(const char* name, GLuint binding) const;
    // Points a sampler uniform at a texture unit, once.
    void bindSampler(const char* name, GLint unit) const;

private:
    GLuint id_ = 0;
};

}  // namespace eng
