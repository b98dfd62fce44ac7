#pragma once
// Keeps a mirrored camera (Camera::mirrored) framed like the camera it hangs under: every frame it
// takes that camera's field of view and clip planes, so a reflection drawn into a texture lines up
// with the picture it is laid over while the parent camera zooms.
#include "engine/core/component.h"

namespace eng {

class MirrorCamera : public Component {
public:
    void lateUpdate() override;
};

}  // namespace eng
