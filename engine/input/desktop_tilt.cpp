#include "engine/input/desktop_tilt.h"

#include <algorithm>
#include <cmath>

namespace eng {

void DesktopTilt::update(float target, float seconds, const TiltSettings& settings) {
    target = std::clamp(target, -1.0f, 1.0f);
    const float before = x_;
    const float step = settings.rampPerSecond * std::max(0.0f, seconds);
    if (x_ < target) x_ = std::min(target, x_ + step);
    else if (x_ > target) x_ = std::max(target, x_ - step);
    rotationRate_ = Vec3(0.0f);
    if (seconds > 0.0f) rotationRate_.z = -(std::asin(x_) - std::asin(before)) / seconds;
}

void DesktopTilt::reset() {
    x_ = 0.0f;
    rotationRate_ = Vec3(0.0f);
}

Vec3 DesktopTilt::acceleration(const TiltSettings& settings) const {
    // What is left of one g after x, shared between y and z by the lean.
    const float rest = std::sqrt(std::max(0.0f, 1.0f - x_ * x_));
    // Upright, gravity runs down the screen (-y); leaned back flat it runs into the screen (-z).
    return Vec3(x_, -rest * std::cos(settings.restLean), -rest * std::sin(settings.restLean));
}

float DesktopTilt::stickTarget(float stickX, const TiltSettings& settings) {
    const float magnitude = std::abs(stickX);
    if (magnitude <= settings.stickDeadZone) return 0.0f;
    const float live = (magnitude - settings.stickDeadZone) / (1.0f - settings.stickDeadZone);
    return std::copysign(std::min(1.0f, live), stickX);
}

}  // namespace eng
