#pragma once
// The root of a screen UI: everything below it is laid out in design units and drawn over the 3D
// picture, canvases in `sortOrder` (then creation order), each in hierarchy order, parent before
// children and later siblings on top.
//
// With ScaleWithScreenSize the design is made for `referenceResolution`; on another screen one
// design unit is 2^lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight) pixels, so
// matchWidthOrHeight 0 keeps the design's width on screen, 1 its height, and values between
// blend the two. With ExpandToScreen one design unit is min(w / refW, h / refH) pixels: the
// screen holds at least the reference resolution's design units both ways, so a layout made for
// 16:9 fits a 4:3 or a 21:9 screen uncut (the extra room goes to the anchors). The canvas's rect
// is the whole screen in design units (the canvas object's own transform and UiRect are not used).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_enums.h"

namespace eng {

class Canvas : public Component {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280.0f, 720.0f};   // design units the layout is made for
    float matchWidthOrHeight = 0.0f;             // 0 match width .. 1 match height
    float scaleFactor = 1.0f;                    // pixels per design unit (ConstantPixelSize)
    int sortOrder = 0;                           // higher draws on top of lower

    // Pixels per design unit on a screen of `screen` pixels.
    float pixelsPerUnit(Vec2 screen) const;
    // The screen's size in design units.
    Vec2 designSize(Vec2 screen) const { return screen / pixelsPerUnit(screen); }

    void awake() override;       // makes sure the world has a UI system and is listed in it
    void onDestroy() override;   // leaves the UI system's list
};

}  // namespace eng
