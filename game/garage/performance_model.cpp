/*
 * Turns part variants into whole-number sums first, then applies the tuning factors to speed,
 * acceleration, wheelie and grip; turning, stability and braking depend on parts alone.
 */
#include "game/garage/performance_model.h"

#include "engine/core/number_text.h"

namespace kaasu {

RideRatings computeRideRatings(const BaseRatings& base, const std::array<int, 20>& paidparts,
                               const TuningAmounts& amounts) {
    auto p = [&](int slot) { return paidparts[static_cast<std::size_t>(slot - 1)]; };
    // Stock variants (all 1) make each constant cancel, so a stock bike keeps its base ratings.
    const int speedSum = base.speed + p(7) + p(8) + 5 * (p(9) + p(12) + p(16)) - 17;
    // Slot 7 trades grip for power: one variant up adds 1 to speed and 15 each to acceleration and
    // wheelie, but takes 15 from grip.
    const int accSum = base.acc + 15 * p(7) + 2 * p(3) + 5 * (p(9) + p(12) + p(16)) +
                       3 * (p(1) + p(2) + p(11) + p(15) + p(17)) - 47;
    const int wheelieSum = base.wheelie + 15 * p(7) + p(1) + 2 * (p(9) + p(12) + p(16)) - 20 * (p(5) + p(6)) + 18;
    const int gripSum = base.grip + 25 * p(4) + 10 * p(5) - 15 * p(7) - 5 * (p(6) + p(9) + p(12) + p(16));

    RideRatings r;
    r.totalturning = base.turning - 5 * p(6) + 5;
    r.totalstability = base.stability + 5 * p(6) - 5;
    r.totalbraking = base.braking + 5 * (p(13) + p(14)) - 10;

    // All three amounts are divisors below, so none may be zero.
    const float W = amounts.wheel;
    const float C = amounts.camshaft;
    const float A = amounts.air;
    auto R = [](float x) { return eng::roundHalfEvenInt(x); };

    // Both factors exceed 1 even at stock tuning: a speed sum of 60 becomes 60 * 1.2 * 1.1 = 79.2,
    // so 79.
    const float camshaftFactor = C * 0.2f + 1.0f;
    const float airFactor = A * 0.1f + 1.0f;
    const float speedInner = camshaftFactor * static_cast<float>(speedSum);
    const float speedScaled = W * speedInner;
    r.totalspeed = R(speedScaled * airFactor);

    const float k = W > 1.0f ? 1.0f / (W * 1.4f) : 1.0f / W;
    r.totalacc = R(k * static_cast<float>(accSum));

    const float c = C > 1.0f ? C * 1.2f : C;
    r.totalwheelie = R(c * static_cast<float>(wheelieSum));

    const float invC = 1.0f / C;
    const float invA = 1.0f / A;
    const float gripOnce = invC * static_cast<float>(gripSum);
    // Air divides grip twice, with a rounding between: 100 at A = 1.25 gives 80, then 64.
    const int g = R(gripOnce * invA);
    r.totalgrip = R(invA * static_cast<float>(g));
    return r;
}

}  // namespace kaasu
