/*
 * Pure functions that turn input, engine speed and a bike number into drivetrain and sound values.
 * They hold no state and do not call each other, so each can be changed alone.
 */
#include "game/bike/bike_rules.h"

#include <algorithm>
#include <cmath>

namespace kaasu {

float shapeSteering(float input) {
    // The curve works on the magnitude and the sign returns at the end, so left and right match:
    // -0.3 gives -0.6.
    const float a = std::fabs(input);
    float shaped = 0.0f;
    // Tested from the top down, and the output jumps at the borders: 0.2 stays 0.2, 0.21 gives
    // 0.42, 0.41 gives 1.
    if (a > 0.4f) shaped = 1.0f;
    else if (a > 0.2f) shaped = a * 2.0f;
    else if (a > 0.03f) shaped = a;
    return input < 0.0f ? -shaped : shaped;
}

float clampEngineSpeed(float rpm) { return rpm > 5500.0f ? 5200.0f : rpm; }

int efficiencyIndex(float rpm, float step) {
    // With a step of 250, 1900 rpm gives 7.6 and so entry 7; 6000 gives 24, held at 21.
    const int i = static_cast<int>(rpm / step);
    return std::clamp(i, 0, 21);
}

bool driveAssistApplies(bool manual, int currentGear, int lastGearSlot, float motorRPM, int bike) {
    constexpr int turbine = 18;   // assisted in every gear and gearbox
    // Has to precede the manual test, which would refuse this bike in a lower gear at 4000 rpm or
    // more.
    if (bike == turbine) return true;
    if (manual) return currentGear == lastGearSlot || motorRPM < 4000.0f;
    return true;
}

float brakePushForward(int arvobraking) {
    // The factor covers the whole value, not just the part above 100: 99 gives -29700, 100 gives
    // -50000.
    return static_cast<float>(arvobraking) * (arvobraking >= 100 ? -500.0f : -300.0f);
}

float coastingForce(int bike) {
    if (bike == 0 || bike == 1 || bike == 3) return 19000.0f;
    if (bike == 10) return 14000.0f;
    return 16000.0f;
}

float enginePitchFactor(int bike) {
    switch (bike) {
        case 1: case 4: case 5: return 0.7f;
        case 7: return 1.6f;
        case 13: case 15: return 0.8f;
        case 17: return 1.4f;
        case 18: return 0.0f;
        default: return 1.0f;
    }
}

}  // namespace kaasu
