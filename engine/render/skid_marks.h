#pragma once
// The scene's tyre marks: wheels lay sections with addSkidMark (or through a SkidTrack on
// buffer()); joined sections make fading quads on the ground. Sized when it wakes.
#include "engine/core/component.h"
#include "engine/render/skid_mark_buffer.h"

namespace eng {

class SkidMarks : public Component {
public:
    int maxMarks = 1024;                          // sections kept
    float markWidth = 0.2f;                       // metres
    float groundOffset = 0.02f;                   // metres above the ground
    float fadeTime = 30.0f;                       // seconds; 0 keeps marks
    float minDistance = 0.1f;                     // metres between a track's sections
    Color color{0.08f, 0.08f, 0.08f, 0.8f};

    void awake() override;

    // Lays a section at a ground point, joined to section `lastIndex` (-1 starts a new strip);
    // returns the new section's index, to pass next time.
    int addSkidMark(Vec3 position, Vec3 normal, float intensity, int lastIndex);
    void clear() { buffer_.clear(); }

    SkidMarkBuffer& buffer() { return buffer_; }
    const SkidMarkBuffer& buffer() const { return buffer_; }

    // Ages the marks by dt seconds (the render system calls it).
    void step(float dt);

private:
    SkidMarkSettings settings() const;
    SkidMarkBuffer buffer_;
};

}  // namespace eng
