#pragma once
// SC_CursorTrail: on a camera's object, a short pink ribbon that follows the pointer (the mouse,
// or the finger last seen) a few metres in front of the camera and fades behind it. A developer's
// aid for seeing where touches land.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {
class Camera;
class GameObject;
}

namespace kaasu {

class SC_CursorTrail : public eng::Component {
public:
    eng::Color trailColor{1.0f, 0.0f, 0.38f, 1.0f};
    float distanceFromCamera = 5.0f;   // metres in front of the camera
    float startWidth = 0.1f;           // metres
    float endWidth = 0.0f;
    float trailTime = 0.24f;           // seconds a point of the ribbon lives
    eng::Ref<eng::GameObject> trailTransform;   // the "Mouse Trail" object it made
    eng::Ref<eng::Camera> thisCamera;

    void start() override;
    void update() override;
    // Puts the ribbon's head at this screen point (pixels, origin bottom-left).
    void MoveTrailToCursor(eng::Vec2 screenPosition);

private:
    eng::Vec2 pointer();

    eng::Vec2 pointer_{0.0f};     // where the pointer was last seen
    eng::Vec2 lastMouse_{0.0f};
};

void registerSC_CursorTrail();

}  // namespace kaasu
