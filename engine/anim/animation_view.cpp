/*
 * Picks the interval from visibility, then from squared distance, which saves a square root;
 * exactly 30 m gives 1, exactly 70 m gives 2.
 */
#include "engine/anim/animation_view.h"

namespace eng {

int AnimationView::interval(Vec3 position, float radius) const {
    if (!view_.hasCamera() || radius <= 0.0f) return 1;
    if (!view_.sees(position, radius)) return 0;
    const float distanceSq = view_.distanceSquared(position);
    if (distanceSq <= fullRateDistance * fullRateDistance) return 1;
    if (distanceSq <= quarterRateDistance * quarterRateDistance) return 2;
    return 4;
}

}  // namespace eng
