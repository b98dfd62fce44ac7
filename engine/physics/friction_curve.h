#pragma once
// A tyre friction curve: how much grip a wheel has at a given slip. Two smooth segments:
// from no slip up to the extremum (the peak grip), then down to the asymptote, and flat past it.
// The value is a friction coefficient; the wheel multiplies it by stiffness and by its load.

namespace eng {

struct FrictionCurve {
    static constexpr bool isRecord = true;  // content reads it field by field

    float extremumSlip = 0.4f;     // slip of peak grip (forward: slip ratio; sideways: radians)
    float extremumValue = 1.0f;    // coefficient at the peak
    float asymptoteSlip = 0.8f;    // slip from which the coefficient stays at asymptoteValue
    float asymptoteValue = 0.5f;   // coefficient of a sliding tyre
    float stiffness = 1.0f;        // multiplier of the whole curve

    // Coefficient at this slip, stiffness included; odd in slip (negative slip, negative value).
    float evaluate(float slip) const;
    // Peak coefficient, stiffness included.
    float peak() const { return extremumValue * stiffness; }
};

// The defaults of a wheel's two curves.
inline constexpr FrictionCurve kForwardFrictionDefault{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
inline constexpr FrictionCurve kSidewaysFrictionDefault{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

}  // namespace eng
