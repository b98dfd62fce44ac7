#pragma once
// How often the animation system poses an animated object that allows it (a bounds radius above
// 0, see ClipPlayer::boundsRadius and Animator::boundsRadius): every frame near the main camera,
// every second frame further out, every fourth frame far away, and not at all while the sphere
// of its bounds is out of the camera's view. Its clock runs on regardless; only sampling and
// writing the pose wait, so when it is posed again it is where it would have been.
// Without an active camera every object is posed every frame.
#include "engine/core/math.h"
#include "engine/render/camera_view.h"

namespace eng {

class World;

class AnimationView {
public:
    // Metres from the camera within which an object is posed every frame, and beyond which
    // only every fourth frame (every second frame between the two).
    static constexpr float fullRateDistance = 30.0f;
    static constexpr float quarterRateDistance = 70.0f;

    AnimationView() = default;   // no camera: everything every frame
    explicit AnimationView(const CameraView& view) : view_(view) {}
    // The main camera's view as it stands now (after lateUpdate has placed it).
    static AnimationView ofMainCamera(const World& world) { return AnimationView(CameraView::ofMainCamera(world)); }

    // Frames between two poses of an object at `position` whose animated parts stay within
    // `radius` metres of it: 1, 2 or 4, or 0 while they are out of view. A radius of 0 or
    // less always gives 1.
    int interval(Vec3 position, float radius) const;

private:
    CameraView view_;
};

}  // namespace eng
