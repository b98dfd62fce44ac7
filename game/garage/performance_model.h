#pragma once
// The bike's ride ratings from its card: the base ratings of the bike, shifted by the part
// variants fitted in the 19 slots and scaled by the wheel, camshaft and air tuning amounts.
// The card component of the garage and the headless ride start both call it.
#include <array>

namespace kaasu {

struct BaseRatings {
    int speed = 60;
    int acc = 50;
    int wheelie = 50;
    int grip = 100;
    int braking = 30;
    int turning = 80;
    int stability = 30;
};

struct RideRatings {
    int totalspeed = 1;
    int totalacc = 1;
    int totalwheelie = 1;
    int totalgrip = 1;
    int totalbraking = 0;
    int totalturning = 100;
    int totalstability = 100;
};

struct TuningAmounts {
    float wheel = 1.0f;      // W
    float camshaft = 1.0f;   // C
    float air = 1.0f;        // A
};

// paidparts[s - 1] is the variant (1 to 5) of slot s; slots 10, 18 and 19 do not count.
// Every line of the tuning is single-precision, each operation rounded in the order written,
// and each result rounded to the nearest whole number with halves to the even neighbour.
RideRatings computeRideRatings(const BaseRatings& base, const std::array<int, 20>& paidparts,
                               const TuningAmounts& amounts);

}  // namespace kaasu
