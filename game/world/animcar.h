#pragma once
// animcar: a decorative car driven by its skeletal animator (a loop round a roundabout or a car
// park). The animator runs only while the bike is within 150, checked every 3 s; the wheels turn
// always. Each spawn of the bike ("findparts2", to the tag "seisoja") pauses it for 1.7 s.
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace kaasu {

class animcar : public eng::Component {
public:
    eng::Ref<eng::Animator> animator;
    float animationstartposition = 0.0f;   // normalized time its animation starts at
    eng::Ref<eng::GameObject> mopo;
    int ready2 = 1;
    float distancee = 0.0f;

    static constexpr float awakeWithin = 150.0f;

    void start() override;
    void fixedUpdate() override;
    void checkifgo();
    eng::Routine findparts();
    eng::Routine findparts2();
};

void registeranimcar();

}  // namespace kaasu
