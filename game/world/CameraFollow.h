#pragma once
// CameraFollow: a camera that keeps its start offset from `target` in x and z: each frame it
// moves toward that goal by the fraction 20 x the frame time (at most all the way), never
// changing its height or rotation.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kaasu {

class CameraFollow : public eng::Component {
public:
    eng::Ref<eng::GameObject> target;
    float XOffset = 0.0f;   // own x - target x at start
    float ZOffset = 0.0f;   // own z - target z at start

    void start() override;
    void update() override;
};

void registerCameraFollow();

}  // namespace kaasu
