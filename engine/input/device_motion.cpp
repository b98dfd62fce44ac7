/*
 * Turns raw sensor readings into screen axes by quarter turns about z, which keep the vector's
 * length and its z.
 */
#include "engine/input/device_motion.h"

namespace eng {

Vec3 deviceToScreen(Vec3 v, ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::LandscapeLeft: return Vec3(-v.y, v.x, v.z);
        case ScreenOrientation::LandscapeRight: return Vec3(v.y, -v.x, v.z);
        case ScreenOrientation::Portrait: break;
    }
    return v;
}

Vec3 accelerationFromSensor(const float data[3], ScreenOrientation orientation) {
    // The sensor gives the supporting force; gravity is its opposite.
    const Vec3 gravity = -Vec3(data[0], data[1], data[2]) / standardGravity;
    // Upright in LandscapeLeft, data (9.80665, 0, 0) gives gravity (-1, 0, 0), which turns into
    // (0, -1, 0), down the screen.
    return deviceToScreen(gravity, orientation);
}

Vec3 rotationRateFromSensor(const float data[3], ScreenOrientation orientation) {
    return deviceToScreen(Vec3(data[0], data[1], data[2]), orientation);
}

}  // namespace eng
