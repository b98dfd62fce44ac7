/*
 * Compiles a vertex and a fragment shader, links them into a program and owns the resulting GL id.
 * Any failure throws with the driver's log, after deleting the GL objects made so far. Ownership
 * moves but is never copied, and an id of 0 marks an object that holds nothing.
 */
#include "engine/render/gl_program.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/render/render_error.h"

namespace eng {
namespace {

GLuint compile(std::string_view name, GLenum stage, std::string_view defines, std::string_view source) {
    // GLSL wants the version line first, so it is added here and the sources must not bring their
    // own. The defines follow it and so apply to the whole source.
    const std::string text = "#version 300 es\n" + std::string(defines) + std::string(source);
    const GLuint shader = glCreateShader(stage);
    const char* ptr = text.c_str();
    glShaderSource(shader, 1, &ptr, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zero byte, so the log reads as an empty string when the driver reports
        // none.
        std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw RenderError("shader " + std::string(name) +
                          (stage == GL_VERTEX_SHADER ? " (vertex): " : " (fragment): ") + log.data());
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertexSource,
                     std::string_view fragmentSource, std::string_view defines) {
    const GLuint vs = compile(name, GL_VERTEX_SHADER, defines, vertexSource);
    GLuint fs = 0;
    // Without this the vertex shader would leak when the fragment shader fails to compile.
    try {
        fs = compile(name, GL_FRAGMENT_SHADER, defines, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Deleting an attached shader only marks it; GL frees it along with the program. Doing it here
    // covers both link outcomes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(id_, length, nullptr, log.data());
        // The destructor does not run after a throw from the constructor, so the program is
        // deleted here.
        glDeleteProgram(id_);
        id_ = 0;
        throw RenderError("shader " + std::string(name) + " (link): " + log.data());
    }
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

// The source is left with 0, which its destructor skips, so the program is deleted once.
GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

// The binding is stored in the program, so one call after linking lasts for its lifetime.
void GlProgram::bindBlock(const char* name, GLuint binding) const {
    const GLuint index = glGetUniformBlockIndex(id_, name);
    if (index != GL_INVALID_INDEX) glUniformBlockBinding(id_, index, binding);
}

// Leaves this program current, since glUniform1i writes to whichever program is in use. A sampler
// the linker dropped has location -1 and changes nothing.
void GlProgram::bindSampler(const char* name, GLint unit) const {
    const GLint location = uniform(name);
    if (location < 0) return;
    glUseProgram(id_);
    glUniform1i(location, unit);
}

}  // namespace eng
