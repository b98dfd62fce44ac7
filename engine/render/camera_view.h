#pragma once
// What the main camera sees this frame, for systems that spend less on what is far away or out
// of view (animation, the navigation crowd). Without an active camera it sees everything, near.
#include "engine/core/math.h"
#include "engine/render/frustum.h"

namespace eng {

class World;

class CameraView {
public:
    CameraView() = default;   // no camera
    CameraView(Vec3 eye, const Mat4& viewProjection);
    // The main camera's view as it stands now.
    static CameraView ofMainCamera(const World& world);

    bool hasCamera() const { return hasCamera_; }
    // Whether any of the sphere round `centre` may be in view (always true without a camera).
    bool sees(Vec3 centre, float radius) const;
    // Squared metres from the camera (0 without a camera).
    float distanceSquared(Vec3 p) const;

private:
    bool hasCamera_ = false;
    Vec3 eye_{0.0f};
    Frustum frustum_;
};

}  // namespace eng
