#include "engine/render/fog.h"

#include <algorithm>
#include <cmath>

namespace eng {

// The shaders compute the same; this one is for tests and CPU-side effects.
float fogFactor(const FogSettings& fog, float distance) {
    if (!fog.enabled) return 0.0f;
    switch (fog.mode) {
    case FogMode::Linear: {
        const float span = std::max(fog.end - fog.start, 1e-4f);
        return std::clamp((distance - fog.start) / span, 0.0f, 1.0f);
    }
    case FogMode::Exponential: return 1.0f - std::exp(-fog.density * distance);
    case FogMode::ExponentialSquared: {
        const float d = fog.density * distance;
        return 1.0f - std::exp(-d * d);
    }
    }
    return 0.0f;
}

}  // namespace eng
