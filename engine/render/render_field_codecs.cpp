/*
 * Turns the strings that content uses into the renderer's enum values. Each codec holds a small
 * table pairing names with values and passes it to one shared lookup, which also builds the error
 * text from that same table. A new enum value therefore needs a row here before content can name
 * it, and the message follows by itself.
 */
#include "engine/render/render_field_codecs.h"

#include <string>
#include <utility>

namespace eng {
namespace {

// Searches the table in order for an exact, case-sensitive match, so "Soft" does not find "soft".
// N is deduced from the array, so a table can grow without a count to keep in step. out is written
// only on a match.
template <class E, size_t N>
void readNamed(E& out, const nlohmann::json& j, LoadContext& ctx, const std::pair<const char*, E> (&names)[N]) {
    // Built before the checks because both failures use it; the shadow types give: one of "none",
    // "hard", "soft".
    std::string expected = "one of";
    for (size_t i = 0; i < N; ++i) expected += std::string(i ? ", \"" : " \"") + names[i].first + "\"";
    if (!j.is_string()) ctx.fail(expected);
    const std::string& s = j.get_ref<const std::string&>();
    for (const auto& [name, value] : names) {
        if (s == name) {
            out = value;
            return;
        }
    }
    ctx.fail(expected);
}

}  // namespace

void FieldCodec<ShaderKind>::read(ShaderKind& out, const nlohmann::json& j, LoadContext& ctx) {
    // The slash is an ordinary character of the name; nothing splits it into a path.
    static const std::pair<const char*, ShaderKind> names[] = {{"Standard", ShaderKind::Standard},
                                                               {"Unlit/Color", ShaderKind::UnlitColor},
                                                               {"Unlit/Texture", ShaderKind::UnlitTexture},
                                                               {"Transparent", ShaderKind::Transparent}};
    readNamed(out, j, ctx, names);
}

void FieldCodec<ShadowType>::read(ShadowType& out, const nlohmann::json& j, LoadContext& ctx) {
    // Static, so the table is set up once and reused by later reads. Rows pair name and value
    // explicitly, so their order affects only the error text.
    static const std::pair<const char*, ShadowType> names[] = {
        {"none", ShadowType::None}, {"hard", ShadowType::Hard}, {"soft", ShadowType::Soft}};
    readNamed(out, j, ctx, names);
}

void FieldCodec<ShadowResolution>::read(ShadowResolution& out, const nlohmann::json& j, LoadContext& ctx) {
    static const std::pair<const char*, ShadowResolution> names[] = {{"low", ShadowResolution::Low},
                                                                     {"medium", ShadowResolution::Medium},
                                                                     {"high", ShadowResolution::High},
                                                                     {"veryHigh", ShadowResolution::VeryHigh}};
    readNamed(out, j, ctx, names);
}

void FieldCodec<FogMode>::read(FogMode& out, const nlohmann::json& j, LoadContext& ctx) {
    static const std::pair<const char*, FogMode> names[] = {{"linear", FogMode::Linear},
                                                            {"exponential", FogMode::Exponential},
                                                            {"exponentialSquared", FogMode::ExponentialSquared}};
    readNamed(out, j, ctx, names);
}

void FieldCodec<ClearMode>::read(ClearMode& out, const nlohmann::json& j, LoadContext& ctx) {
    // The whole string has to match: "depth" is refused, not taken as short for "depthOnly".
    static const std::pair<const char*, ClearMode> names[] = {
        {"color", ClearMode::Color}, {"depthOnly", ClearMode::DepthOnly}, {"nothing", ClearMode::Nothing}};
    readNamed(out, j, ctx, names);
}

void FieldCodec<LightType>::read(LightType& out, const nlohmann::json& j, LoadContext& ctx) {
    static const std::pair<const char*, LightType> names[] = {{"directional", LightType::Directional},
                                                              {"point", LightType::Point}};
    readNamed(out, j, ctx, names);
}

void FieldCodec<TextAlignH>::read(TextAlignH& out, const nlohmann::json& j, LoadContext& ctx) {
    static const std::pair<const char*, TextAlignH> names[] = {
        {"left", TextAlignH::Left}, {"center", TextAlignH::Center}, {"right", TextAlignH::Right}};
    readNamed(out, j, ctx, names);
}

void FieldCodec<TextAlignV>::read(TextAlignV& out, const nlohmann::json& j, LoadContext& ctx) {
    // The middle row is "middle" here but "center" in the horizontal table, and neither name is
    // accepted in place of the other.
    static const std::pair<const char*, TextAlignV> names[] = {
        {"upper", TextAlignV::Upper}, {"middle", TextAlignV::Middle}, {"lower", TextAlignV::Lower}};
    readNamed(out, j, ctx, names);
}

}  // namespace eng
