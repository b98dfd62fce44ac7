#include "engine/physics/friction_curve.h"

#include <cmath>

namespace eng {

float FrictionCurve::evaluate(float slip) const {
    const float s = std::fabs(slip);
    float value = asymptoteValue;
    if (s < extremumSlip && extremumSlip > 0.0f) {
        // Rising segment: starts linear from zero, arrives at the peak with zero slope.
        const float t = s / extremumSlip;
        value = extremumValue * (1.5f * t - 0.5f * t * t * t);
    } else if (s < asymptoteSlip && asymptoteSlip > extremumSlip) {
        // Falling segment: smoothstep from the peak to the asymptote, flat at both ends.
        const float u = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * (u * u * (3.0f - 2.0f * u));
    }
    value *= stiffness;
    return slip < 0.0f ? -value : value;
}

}  // namespace eng
