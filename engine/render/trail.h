#pragma once
// A ribbon left behind a moving point: points are laid as the point moves and vanish after
// `time` seconds. Drawn as a strip facing the camera, narrowing and fading from head to tail.
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct TrailSettings {
    float time = 1.0f;                        // seconds a point lives
    float startWidth = 0.2f;                  // metres at the head
    float endWidth = 0.0f;                    // metres at the tail
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f}; // at the head
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};   // at the tail
    float minVertexDistance = 0.1f;           // metres between laid points
    int maxPoints = 256;                      // oldest points are dropped beyond this
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};       // the material's colour, times the gradient
    int capVertices = 0;                      // extra points rounding each end (0: square ends)
};

struct TrailPoint {
    Vec3 position{0.0f};
    float age = 0.0f;   // seconds
};

class Trail {
public:
    explicit Trail(const TrailSettings& settings = {});

    // Free to change; maxPoints is read when the trail is made or cleared.
    TrailSettings settings;

    // While not emitting, no points are laid and the trail shrinks away.
    void setEmitting(bool on) { emitting_ = on; }
    bool emitting() const { return emitting_; }

    // Ages the points by dt seconds and follows the head to `position`.
    void update(float dt, Vec3 position);
    void clear();

    // Points from the oldest (tail) to the newest (head).
    int pointCount() const { return count_; }
    const TrailPoint& point(int i) const { return points_[static_cast<size_t>((first_ + i) % capacity())]; }

    // Width (metres) and colour at a point's age.
    float widthAt(float age) const;
    Color colorAt(float age) const;

private:
    int capacity() const { return static_cast<int>(points_.size()); }
    TrailPoint& at(int i) { return points_[static_cast<size_t>((first_ + i) % capacity())]; }
    void push(Vec3 position);

    std::vector<TrailPoint> points_;   // ring buffer
    int first_ = 0;
    int count_ = 0;
    bool emitting_ = true;
};

}  // namespace eng
