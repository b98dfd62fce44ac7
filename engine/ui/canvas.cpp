/*
 * Works out how many pixels a design unit covers in each scale mode, and lists the canvas with the
 * UI system from awake to onDestroy.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace eng {

float Canvas::pixelsPerUnit(Vec2 screen) const {
    // The floor keeps designSize from dividing by zero.
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(scaleFactor, 1e-6f);
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    if (scaleMode == CanvasScaleMode::ExpandToScreen)
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // A 2560x720 screen against 1280x720 has logs 1 and 0; match 0.5 gives 2^0.5, about 1.41
    // pixels.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::awake() { world().system<UiSystem>().addCanvas(*this); }

void Canvas::onDestroy() {
    if (UiSystem* ui = world().trySystem<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace eng
