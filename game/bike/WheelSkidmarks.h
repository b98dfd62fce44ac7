#pragma once
// WheelSkidmarks: lays skid marks where its wheel collider touches the ground, into the scene's
// skid-mark buffer, while it is enabled. The bike switches it on and off; the skid-mark manager
// adds one to every wheel collider after a spawn.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class SkidMarks;
}

namespace kaasu {

class WheelSkidmarks : public eng::Component {
public:
    void lateUpdate() override;

private:
    eng::SkidMarks* buffer();

    // The scene's skid-mark buffer, kept once found: every wheel searching every object of the
    // world in every frame cost more than laying the marks.
    eng::Ref<eng::SkidMarks> marks_;
    int lastIndex_ = -1;           // the strip being laid; -1 starts a new one
    std::int64_t lastFrame_ = -2;  // the frame of the last call
};

void registerWheelSkidmarks();

}  // namespace kaasu
