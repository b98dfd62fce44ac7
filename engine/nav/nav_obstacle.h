#pragma once
// NavObstacle: an upright cylinder, standing at its object, that the crowd's agents steer round.
// It moves with its object (its velocity is read from the object's motion) and never changes the
// mesh: agents avoid it through the crowd's avoidance, they do not plan round it. `enabled` may be
// switched at any time: a disabled obstacle is ignored from the next crowd step on.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/not_copied.h"

namespace eng {

class NavObstacle : public Component {
public:
    NavObstacle() = default;
    NavObstacle(const NavObstacle& other);   // a copy starts off the crowd

    float radius = 0.5f;       // metres
    float height = 2.0f;       // metres
    Vec3 center{0.0f};         // metres, in the object's space

    void awake() override;
    void onDestroy() override;

private:
    friend class NavSystem;
    struct Runtime {
        int slot = -1;                 // its stand-in agent in the crowd, -1 when off it
        Vec3 lastPosition{0.0f};
        bool hasLastPosition = false;
    };
    NotCopied<Runtime> run_;
};

}  // namespace eng
