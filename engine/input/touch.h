#pragma once
// A touch as the game reads it in one frame. Positions are pixels with the origin at the
// bottom-left corner of the window (y grows upwards).
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace eng {

// Each touch reads Began in its first frame only, then Moved or Stationary, then Ended (or
// Canceled) for exactly one frame; after that it is gone.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;                 // small and stable while the finger is down; the mouse is 0
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.0f, 0.0f};        // pixels, origin bottom-left
    Vec2 deltaPosition{0.0f, 0.0f};   // since the previous frame; 0 in the Began frame
};

// Lower-case names as scripts write them: "began", "moved", "stationary", "ended", "canceled".
std::string_view touchPhaseName(TouchPhase phase);
std::optional<TouchPhase> touchPhaseFromName(std::string_view name);

}  // namespace eng
