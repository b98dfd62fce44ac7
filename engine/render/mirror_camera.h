#pragma once
// Keeps a mirrored camera (Camera::mirrored) framed like the camera it hangs under (the nearest
// ancestor with a camera): every frame it
// takes that camera's field of view and clip planes, and hands its picture to that camera as the
// reflection its reflective surfaces show (CameraDesc::reflection). Being of lower depth it draws
// first, into a texture of the parent's pixel size; the reflection then appears only on those
// surfaces and behind whatever stands in front of them, never laid over the whole picture.
#include "engine/core/component.h"

namespace eng {

class Camera;

class MirrorCamera : public Component {
public:
    void onEnable() override { follow(); }
    void lateUpdate() override { follow(); }
    void onDisable() override { release(); }
    void onDestroy() override { release(); }

private:
    Camera* parentCamera() const;
    void follow();
    void release();
};

}  // namespace eng
