#pragma once
// Full-screen effects over the 3D picture, under the 2D overlay: each is switched by `enabled`.
#include <cstdint>

#include "engine/core/math.h"

namespace eng {

// Cracks spreading from an impact point, as if the screen were broken.
struct BrokenGlassEffect {
    bool enabled = false;
    Vec2 impact{0.5f, 0.45f};                  // fractions of the screen, origin bottom-left
    std::uint64_t seed = 1;                    // same seed, same cracks
    int cracks = 14;                           // lines running out from the impact
    float lineWidth = 2.0f;                    // pixels at 720 px screen height (scales with it)
    Color color{0.92f, 0.96f, 1.0f, 0.85f};
};

// The edges of the screen darken towards a small bright middle.
struct TunnelVisionEffect {
    bool enabled = false;
    float intensity = 0.6f;   // 0 nothing .. 1 only the very middle stays clear
    float softness = 0.35f;   // fraction of the screen the dark edge fades over
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
};

// A zoom blur: the picture smears outwards from a centre point, as at high speed.
struct RadialBlurEffect {
    bool enabled = false;
    float strength = 0.08f;       // fraction of the distance to the centre a pixel is smeared over
    Vec2 center{0.5f, 0.5f};      // fractions of the screen
    int samples = 8;              // taps along the smear (2..16)
};

struct ScreenEffects {
    BrokenGlassEffect brokenGlass;
    TunnelVisionEffect tunnelVision;
    RadialBlurEffect radialBlur;
};

}  // namespace eng
