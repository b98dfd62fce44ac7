#pragma once
// The named choices of the UI components, read from content by name ("upperLeft", "radial360").
#include <nlohmann/json.hpp>

#include "engine/core/field_codec.h"

namespace eng {

// Where a text sits in its rect: three rows by three columns.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

enum class UiTextEffect { None, Outline, Shadow };

// How an image covers its rect: whole, or a part of it for gauges.
enum class ImageType { Simple, Filled };
// Filled images: which way the filled part grows. Origins: horizontal 0 left, 1 right;
// vertical 0 bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3 left.
enum class FillMethod { Horizontal, Vertical, Radial360 };

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// How design units become pixels.
enum class CanvasScaleMode {
    ConstantPixelSize,     // `scaleFactor` pixels per design unit
    ScaleWithScreenSize,   // the reference resolution stretched to the screen (see Canvas)
    ExpandToScreen,        // the largest scale at which the whole reference resolution fits
};

#define ENG_UI_ENUM_CODEC(E)                                                        \
    template <>                                                                     \
    struct FieldCodec<E> {                                                          \
        static void read(E& out, const nlohmann::json& j, LoadContext& ctx);        \
        static void remap(E&, const RemapTable&) {}                                 \
    };
ENG_UI_ENUM_CODEC(TextAnchor)
ENG_UI_ENUM_CODEC(UiTextEffect)
ENG_UI_ENUM_CODEC(ImageType)
ENG_UI_ENUM_CODEC(FillMethod)
ENG_UI_ENUM_CODEC(SliderDirection)
ENG_UI_ENUM_CODEC(CanvasScaleMode)
#undef ENG_UI_ENUM_CODEC

}  // namespace eng
