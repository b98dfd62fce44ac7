#pragma once
// A ribbon left behind the object as it moves (see Trail for units).
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/trail.h"

namespace eng {

class TrailRenderer : public Component {
public:
    float time = 1.0f;
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;
    bool emitting = true;
    int numCapVertices = 0;   // extra points rounding each end
    // The ribbon is drawn unlit; its colour is the gradient times this material's colour.
    MaterialRef material;

    void awake() override;
    void clear() { trail_.clear(); }
    // A time below 0 also clears the ribbon, so an object moved after this leaves no streak
    // from where it was.
    void setTime(float seconds);

    // Follows the object for dt seconds (the render system calls it).
    void step(float dt);
    const Trail& trail() const { return trail_; }

private:
    Trail trail_;
};

}  // namespace eng
