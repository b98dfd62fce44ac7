#pragma once
// The phone's tilt, made up on a desktop from bound keys or a gamepad's left stick.
//
// The game reads the device's acceleration in g along the screen's axes (x right, y up, z out of
// the screen towards the player), gravity included, as a phone reports it: held in landscape and
// leaned back 45 degrees towards the player it reads (0, -0.707, -0.707); turning it like a
// steering wheel to the right moves x towards +1. Tilt steering reads x: above 0.03 it starts
// to steer, above 0.2 it steers twice as hard and above 0.4 it steers fully.
//
// x moves towards its target at a fixed rate, like a hand turning a phone: a held key sweeps
// through 0.03, 0.2 and 0.4 in about a third of a second, and letting go returns x to exactly 0.
// y and z keep the reading one g long, as a real phone's would.
#include "engine/core/math.h"

namespace eng {

struct TiltSettings {
    float keyTilt = 0.6f;          // x a held tilt key aims for: past full steering, short of flat
    float rampPerSecond = 1.2f;    // change of x per second: 0 to 0.4 in 1/3 s
    float stickDeadZone = 0.15f;   // fraction of the stick's travel ignored around its centre
    float restLean = 0.7853982f;   // radians the resting phone leans back from upright (45 degrees)
};

class DesktopTilt {
public:
    // Moves x towards `target` (clamped to -1..1) for `seconds` of real time.
    void update(float target, float seconds, const TiltSettings& settings);
    void reset();

    float x() const { return x_; }
    // Gravity in g along the screen's axes for the current tilt.
    Vec3 acceleration(const TiltSettings& settings) const;
    // Radians per second about the screen's axes over the last update (turning right is a
    // clockwise turn seen from the player, so negative about z).
    Vec3 rotationRate() const { return rotationRate_; }

    // The stick's x after its dead zone, rescaled so the live travel still spans -1..1.
    static float stickTarget(float stickX, const TiltSettings& settings);

private:
    float x_ = 0.0f;
    Vec3 rotationRate_{0.0f, 0.0f, 0.0f};
};

}  // namespace eng
