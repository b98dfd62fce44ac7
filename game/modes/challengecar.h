#pragma once
// challengecar: a lane car of the block chain. It drives towards the bike in its lane (`kaista`:
// lane 0 fastest), a little slower on map 8; on touching the bike, or something further along
// the chain than itself, it stops for a second.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace kaasu {

class challengecar : public eng::Component {
public:
    eng::Ref<eng::GameObject> mopo;   // the bike
    int ready = 0;                    // 1 while the car moves
    int kaista = 0;                   // lane: 0, 1 or another
    float minus = 0.0f;               // added to the step: 0.2 on map 8

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const eng::Collision& c) override;

    eng::Routine findparts();
    void Updateposition();

    // Metres along its own x axis per physics step in a lane.
    static float laneStep(int kaista) { return kaista == 0 ? -0.7f : kaista == 1 ? -0.45f : -0.4f; }
};

void registerchallengecar();

}  // namespace kaasu
