#pragma once
// challengecar2: the block chain's slow car. It creeps towards the bike at a fixed pace, its
// wheels turn all the time, and it never stops for anything.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace kaasu {

class challengecar2 : public eng::Component {
public:
    eng::Ref<eng::GameObject> mopo;   // the bike
    int ready = 0;                    // 1 while the car moves

    static constexpr float stepLength = -0.3f;   // metres along its own x axis per physics step

    void start() override;
    void fixedUpdate() override;

    eng::Routine findparts();
    void Updateposition();
};

void registerchallengecar2();

}  // namespace kaasu
