/*
 * Translates between shader names and ShaderKind values by searching one small table in either
 * direction.
 */
#include "engine/render/material.h"

#include <array>
#include <utility>

#include "engine/render/render_error.h"

namespace eng {
namespace {

// A new ShaderKind needs a row here; without one, no name finds it and shaderName reports it as
// "Standard".
constexpr std::array<std::pair<std::string_view, ShaderKind>, 4> shaderNames = {{
    {"Standard", ShaderKind::Standard},
    {"Unlit/Color", ShaderKind::UnlitColor},
    {"Unlit/Texture", ShaderKind::UnlitTexture},
    {"Transparent", ShaderKind::Transparent},
}};

}  // namespace

// The match is exact, so "standard" finds nothing.
std::optional<ShaderKind> tryShaderFromName(std::string_view name) {
    for (const auto& [n, kind] : shaderNames)
        if (n == name) return kind;
    return std::nullopt;
}

ShaderKind shaderFromName(std::string_view name) {
    if (auto kind = tryShaderFromName(name)) return *kind;
    throw RenderError("unknown shader \"" + std::string(name) + "\"");
}

std::string_view shaderName(ShaderKind kind) {
    for (const auto& [n, k] : shaderNames)
        if (k == kind) return n;
    return "Standard";
}

}  // namespace eng
