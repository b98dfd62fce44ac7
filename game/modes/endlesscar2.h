#pragma once
// endlesscar2: a wave car of the highway (or a traffic bike, `isbike` 1). It drives along its own
// forward axis, pushed up to a speed cap that depends on the player's bike, spins its wheels,
// pauses for 0.2 s when it touches the bike or something ahead of it, and goes once the bike has
// passed it (50 m, a traffic bike 300 m) or is left 2000 m behind it.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace eng {
class RigidBody;
}

namespace kaasu {

class endlesscar2 : public eng::Component {
public:
    int isbike = 0;                      // 1 = a traffic bike
    float maxspeed = 14.0f;              // cap of `speed`, set at start
    float speed = 0.0f;                  // 2.7 x the car's velocity magnitude, each frame
    int mopo1 = 0;                       // the player's bike number
    eng::Ref<eng::RigidBody> mybody;
    eng::Ref<eng::GameObject> mopo;      // the bike
    int ready = 0;                       // 1 = driving

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const eng::Collision& c) override;

    eng::Routine findparts();
    void Updateposition();

    // The cap for a wave vehicle meeting the player's bike `mopo1`.
    static float capFor(int isbike, int mopo1) { return isbike == 1 ? 250.0f : mopo1 < 10 ? 60.0f : 120.0f; }
};

void registerendlesscar2();

}  // namespace kaasu
