#pragma once
// How content names the renderer's choices: "soft" shadows, "linear" fog, "depthOnly" clearing,
// "Unlit/Texture" shaders. A name outside the list is a content error that lists the valid ones.
#include <nlohmann/json.hpp>

#include "engine/core/field_codec.h"
#include "engine/render/camera.h"
#include "engine/render/fog.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/text_style.h"

namespace eng {

enum class LightType { Directional, Point };

#define ENG_RENDER_ENUM_CODEC(E)                                             \
    template <>                                                              \
    struct FieldCodec<E> {                                                   \
        static void read(E& out, const nlohmann::json& j, LoadContext& ctx); \
        static void remap(E&, const RemapTable&) {}                          \
    };
ENG_RENDER_ENUM_CODEC(ShaderKind)   // "Standard", "Unlit/Color", "Unlit/Texture", "Transparent"
ENG_RENDER_ENUM_CODEC(ShadowType)   // "none", "hard", "soft"
ENG_RENDER_ENUM_CODEC(ShadowResolution)   // "low", "medium", "high", "veryHigh"
ENG_RENDER_ENUM_CODEC(FogMode)      // "linear", "exponential", "exponentialSquared"
ENG_RENDER_ENUM_CODEC(ClearMode)    // "color", "depthOnly", "nothing"
ENG_RENDER_ENUM_CODEC(LightType)    // "directional", "point"
ENG_RENDER_ENUM_CODEC(TextAlignH)   // "left", "center", "right"
ENG_RENDER_ENUM_CODEC(TextAlignV)   // "upper", "middle", "lower"
#undef ENG_RENDER_ENUM_CODEC

}  // namespace eng
