#pragma once
// The bike's fixed rules as plain functions: the steering shape, the engine-speed clamp and
// efficiency index, and the per-bike constants of the drivetrain and engine sound.
#include <array>

namespace kaasu {

// Tilt or button input to the shaped steering value: dead zone to ±0.03, linear to ±0.2,
// doubled to ±0.4, full lock beyond.
float shapeSteering(float input);

// An engine speed above 5500 is replaced by 5200 (a rev-limiter bounce).
float clampEngineSpeed(float rpm);

// Index into the 22-entry efficiency table: rpm / step truncated, clamped to 0..21.
int efficiencyIndex(float rpm, float step);

// Whether the drive-assist push applies in this gear state (the speed and pedal checks aside).
bool driveAssistApplies(bool manual, int currentGear, int lastGearSlot, float motorRPM, int bike);

// Forward (z) part of the braking push above 60 speed: harder per point from 100 braking up.
float brakePushForward(int arvobraking);

// Forward force that keeps a coasting bike rolling.
float coastingForce(int bike);

// Engine pitch factor; bike 18 keeps its pitch unchanged (returns 0 for "unchanged").
float enginePitchFactor(int bike);

// The stock efficiency table, engine speed per entry = 250.
inline constexpr std::array<float, 22> defaultEfficiencyTable{0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 1.0f,
                                                               1.0f, 0.95f, 0.8f, 0.7f, 0.6f, 0.5f, 0.45f, 0.4f,
                                                               0.36f, 0.33f, 0.3f, 0.2f, 0.1f, 0.05f};

}  // namespace kaasu
