#include "engine/render/trail.h"

#include <algorithm>

namespace eng {

Trail::Trail(const TrailSettings& s) : settings(s) { clear(); }

void Trail::clear() {
    points_.assign(static_cast<size_t>(std::max(settings.maxPoints, 2)), TrailPoint{});
    first_ = 0;
    count_ = 0;
}

void Trail::push(Vec3 position) {
    if (count_ == capacity()) {   // full: the tail goes
        first_ = (first_ + 1) % capacity();
        --count_;
    }
    ++count_;
    at(count_ - 1) = {position, 0.0f};
}

void Trail::update(float dt, Vec3 position) {
    for (int i = 0; i < count_; ++i) at(i).age += dt;
    while (count_ > 0 && at(0).age > settings.time) {
        first_ = (first_ + 1) % capacity();
        --count_;
    }
    if (!emitting_) return;
    // The newest point rides on the head until it is far enough from the one before it; then it
    // stays where it is and a new head point starts.
    if (count_ >= 2 &&
        glm::distance(at(count_ - 2).position, position) < settings.minVertexDistance) {
        at(count_ - 1) = {position, 0.0f};
        return;
    }
    if (count_ == 1 && glm::distance(at(0).position, position) < settings.minVertexDistance) {
        at(0) = {position, 0.0f};
        return;
    }
    push(position);
}

float Trail::widthAt(float age) const {
    const float t = settings.time > 0.0f ? std::clamp(age / settings.time, 0.0f, 1.0f) : 1.0f;
    return settings.startWidth + (settings.endWidth - settings.startWidth) * t;
}

Color Trail::colorAt(float age) const {
    const float t = settings.time > 0.0f ? std::clamp(age / settings.time, 0.0f, 1.0f) : 1.0f;
    const Color& a = settings.startColor;
    const Color& b = settings.endColor;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace eng
