#include "game/bike/WheelSkidmarks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/skid_marks.h"

namespace kaasu {

eng::SkidMarks* WheelSkidmarks::buffer() {
    // A kept buffer counts while it is active and in this world (a copy of this component may
    // carry the one of the world it was copied from); otherwise the first active one is found.
    eng::SkidMarks* marks = marks_.get();
    if (marks && &marks->world() == &world() && marks->gameObject().activeInHierarchy()) return marks;
    marks = world().tryFindComponent<eng::SkidMarks>();
    marks_ = marks;
    return marks;
}

void WheelSkidmarks::lateUpdate() {
    const auto* wheel = gameObject().tryComponent<eng::WheelCollider>();
    eng::SkidMarks* marks = buffer();
    const eng::WheelHit* hit = wheel ? wheel->tryGroundHit() : nullptr;
    // A frame without a mark (switched off, in the air) ends the strip.
    const std::int64_t frame = world().time().frameCount;
    if (frame != lastFrame_ + 1) lastIndex_ = -1;
    lastFrame_ = frame;
    if (!marks || !hit) {
        lastIndex_ = -1;
        return;
    }
    // Darker the more the tyre slides or locks.
    const float intensity = std::clamp(std::fabs(hit->sidewaysSlip) * 2.0f + std::fabs(hit->forwardSlip), 0.3f, 1.0f);
    lastIndex_ = marks->addSkidMark(hit->point, hit->normal, intensity, lastIndex_);
}

void registerWheelSkidmarks() { eng::Registry::instance().component<WheelSkidmarks>("WheelSkidmarks"); }

}  // namespace kaasu
