/*
 * Turns the strings in content JSON into the UI enums. Each codec's read hands its own name table
 * to one shared template, which uses the position of the matching name as the enum value. A value
 * that matches nothing is reported through the LoadContext with the accepted names.
 */
#include "engine/ui/ui_enums.h"

#include <array>
#include <string>

namespace eng {
namespace {

// Matching is exact and case-sensitive: "UpperLeft" or the number 0 is refused where "upperLeft"
// is accepted. On failure `out` is not written.
template <class E, std::size_t N>
void readNamed(E& out, const nlohmann::json& j, LoadContext& ctx, const std::array<const char*, N>& names,
               const char* what) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        for (std::size_t i = 0; i < N; ++i)
            if (s == names[i]) {
                // The index is the enumerator: "middleCenter" is entry 4, so it becomes
                // TextAnchor::MiddleCenter.
                out = static_cast<E>(i);
                return;
            }
    }
    // Reached by non-strings and unknown names alike; for an image type the text is: an image type
    // ("simple", "filled").
    std::string expected = std::string(what) + " (";
    for (std::size_t i = 0; i < N; ++i) expected += std::string(i ? ", " : "") + "\"" + names[i] + "\"";
    ctx.fail(expected + ")");
}

// Every table here must follow its enum's declaration order in ui_enums.h, since the compiler
// doesn't check one against the other. Raise the array size with each added name.
constexpr std::array<const char*, 9> textAnchorNames{"upperLeft",  "upperCenter",  "upperRight",
                                                     "middleLeft", "middleCenter", "middleRight",
                                                     "lowerLeft",  "lowerCenter",  "lowerRight"};
constexpr std::array<const char*, 3> textEffectNames{"none", "outline", "shadow"};
constexpr std::array<const char*, 2> imageTypeNames{"simple", "filled"};
constexpr std::array<const char*, 3> fillMethodNames{"horizontal", "vertical", "radial360"};
constexpr std::array<const char*, 4> sliderDirectionNames{"leftToRight", "rightToLeft", "bottomToTop",
                                                          "topToBottom"};
constexpr std::array<const char*, 3> scaleModeNames{"constantPixelSize", "scaleWithScreenSize", "expandToScreen"};

}  // namespace

void FieldCodec<TextAnchor>::read(TextAnchor& out, const nlohmann::json& j, LoadContext& ctx) {
    readNamed(out, j, ctx, textAnchorNames, "a text anchor");
}
void FieldCodec<UiTextEffect>::read(UiTextEffect& out, const nlohmann::json& j, LoadContext& ctx) {
    readNamed(out, j, ctx, textEffectNames, "a text effect");
}
void FieldCodec<ImageType>::read(ImageType& out, const nlohmann::json& j, LoadContext& ctx) {
    readNamed(out, j, ctx, imageTypeNames, "an image type");
}
void FieldCodec<FillMethod>::read(FillMethod& out, const nlohmann::json& j, LoadContext& ctx) {
    readNamed(out, j, ctx, fillMethodNames, "a fill method");
}
void FieldCodec<SliderDirection>::read(SliderDirection& out, const nlohmann::json& j, LoadContext& ctx) {
    readNamed(out, j, ctx, sliderDirectionNames, "a slider direction");
}
void FieldCodec<CanvasScaleMode>::read(CanvasScaleMode& out, const nlohmann::json& j, LoadContext& ctx) {
    readNamed(out, j, ctx, scaleModeNames, "a canvas scale mode");
}

}  // namespace eng
