#pragma once
// WheelSkidmarks: lays skid marks where its wheel collider touches the ground, into the scene's
// skid-mark buffer, while it is enabled. The bike switches it on and off; the skid-mark manager
// adds one to every wheel collider after a spawn.
#include <cstdint>

#include "engine/core/component.h"

namespace kaasu {

class WheelSkidmarks : public eng::Component {
public:
    void lateUpdate() override;

private:
    int lastIndex_ = -1;           // the strip being laid; -1 starts a new one
    std::int64_t lastFrame_ = -2;  // the frame of the last call
};

void registerWheelSkidmarks();

}  // namespace kaasu
