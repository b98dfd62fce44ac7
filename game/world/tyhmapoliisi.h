#pragma once
// tyhmapoliisi: a chaser car of the survival mode. A physics car that pushes itself forward and
// turns towards the rider's helmet; inside a "takaosa" volume it backs off for at most 51 steps
// at a time; it breaks up in an explosion on an "este" obstacle (the survival mode then queues
// more chasers) and is removed 201 steps later; touching the rider "Player" calls the mode's
// `kuolee` and the rider's fall, in any state and at every touch.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace kaasu {

class tyhmapoliisi : public eng::Component {
public:
    int ready = 0;                          // 0 waiting for its target, 1 chasing, 2 wrecked
    eng::Ref<eng::GameObject> mopo;         // the rider's "helmet"
    eng::Ref<eng::GameObject> explosion;    // the effect made when it breaks up
    int ajaa = 1;                           // 1 forward, 0 backing off
    float pakkilaskin = 0.0f;               // steps backing off since it last passed 50
    float hajoolaskin = 0.0f;               // steps since it broke up
    int speedrandom = 0;                    // the kind of driver, 0 or 1
    int speed = 30;                         // the forward push

    static constexpr float backingPush = -25.0f;
    static constexpr float backingSteps = 50.0f;   // forward again in the step after this many
    static constexpr float wreckSteps = 200.0f;    // removed in the step after this many

    // Push at the start and after "boost", and the turn a step, for a kind of driver: kind 1
    // is slower and turns more sharply.
    static int startPush(int kind) { return kind == 1 ? 30 : 35; }
    static int boostedPush(int kind) { return kind == 1 ? 35 : 40; }
    static float turnRate(int kind);

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const eng::Collision& c) override;
    void onTriggerEnter(const eng::Collider& other) override;
    void onTriggerExit(const eng::Collider& other) override;

    // Whether a contact is with the rider: "Player", its limbs, or the bike that carries it.
    static bool touchesRider(const eng::Collision& c);

    eng::Routine findparts();
    eng::Routine boost();
    void hajoon();

private:
    void drive(eng::GameObject& helmet);
    void catchRider();
};

void registertyhmapoliisi();

}  // namespace kaasu
