/*
 * Wraps a skid mark buffer as a component, passing its public fields on as buffer settings at
 * waking and again at each step.
 */
#include "engine/render/skid_marks.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace eng {

SkidMarkSettings SkidMarks::settings() const {
    // Positional: the order must match the members of SkidMarkSettings.
    return {maxMarks, markWidth, groundOffset, fadeTime, minDistance, color};
}

void SkidMarks::awake() {
    // Replaces the default buffer, dropping sections laid before waking.
    buffer_ = SkidMarkBuffer(settings());
    world().system<RenderSystem>().add(*this);
}

int SkidMarks::addSkidMark(Vec3 position, Vec3 normal, float intensity, int lastIndex) {
    return buffer_.add(position, normal, intensity, lastIndex);
}

void SkidMarks::step(float dt) {
    buffer_.setSettings(settings());   // colour, width and fade follow the fields
    buffer_.update(dt);
}

}  // namespace eng
