#pragma once
// Readings of a real accelerometer and gyroscope, turned into what the game reads.
//
// SDL reports in the device's natural (portrait) axes: x to the right edge, y to the top edge,
// z out of the screen. The accelerometer gives m/s^2 of the force holding the device up (+9.8 on
// the axis pointing up at rest); the gyroscope gives radians per second, counter-clockwise
// positive about each axis.
//
// The game reads along the screen's axes as it is shown (landscape): the accelerometer as gravity
// in g (see desktop_tilt.h: leaned back in landscape it reads about (0, -0.7, -0.7)), the
// gyroscope in radians per second with SDL's signs.
#include "engine/core/math.h"

namespace eng {

// How the device is turned from its natural orientation for the game's screen.
enum class ScreenOrientation {
    LandscapeLeft,    // turned a quarter anticlockwise: the device's top edge is on the left
    LandscapeRight,   // turned a quarter clockwise: the device's top edge is on the right
    Portrait,
};

inline constexpr float standardGravity = 9.80665f;   // m/s^2 in one g

Vec3 deviceToScreen(Vec3 v, ScreenOrientation orientation);
Vec3 accelerationFromSensor(const float data[3], ScreenOrientation orientation);
Vec3 rotationRateFromSensor(const float data[3], ScreenOrientation orientation);

}  // namespace eng
