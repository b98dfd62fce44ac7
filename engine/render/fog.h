#pragma once
// Distance fog: surfaces blend towards the fog colour with distance from the camera.
#include "engine/core/math.h"

namespace eng {

enum class FogMode {
    Linear,        // none before `start`, full at `end`
    Exponential,   // 1 - exp(-density * distance)
    ExponentialSquared,   // 1 - exp(-(density * distance)^2)
};

struct FogSettings {
    bool enabled = false;
    FogMode mode = FogMode::Linear;
    Color color{0.5f, 0.6f, 0.7f, 1.0f};
    float density = 0.01f;   // per metre (exponential modes)
    float start = 0.0f;      // metres (linear)
    float end = 300.0f;      // metres (linear)
};

// How much fog covers a surface at `distance` metres: 0 none .. 1 fog colour only.
float fogFactor(const FogSettings& fog, float distance);

}  // namespace eng
