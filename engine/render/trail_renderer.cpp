/*
 * Copies the component's public fields into its Trail on each step, then ages the points and moves
 * the head to the object's position.
 */
#include "engine/render/trail_renderer.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace eng {

void TrailRenderer::awake() {
    trail_.clear();   // a copy starts its own ribbon
    world().system<RenderSystem>().add(*this);
}

void TrailRenderer::setTime(float seconds) {
    time = seconds;
    // Otherwise points laid before a jump would be joined to the new position.
    if (seconds < 0.0f) trail_.clear();
}

void TrailRenderer::step(float dt) {
    TrailSettings& s = trail_.settings;
    s.time = time;
    s.startWidth = startWidth;
    s.endWidth = endWidth;
    s.startColor = startColor;
    s.endColor = endColor;
    s.minVertexDistance = minVertexDistance;
    s.capVertices = numCapVertices;
    // White leaves the gradient unchanged.
    s.tint = material ? material->color : Color{1.0f, 1.0f, 1.0f, 1.0f};
    trail_.setEmitting(emitting);
    trail_.update(dt, transform().position());
}

}  // namespace eng
