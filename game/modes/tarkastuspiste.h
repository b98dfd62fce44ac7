#pragma once
// tarkastuspiste: the marker at the far end of one highway segment ("osa1", "osa2"). Once the
// bike is 50 m past it, the segment jumps 1199 m ahead along z (the two segments leapfrog, so the
// road never ends); and whenever no wave car ("endlesscar") is left, it sends the next wave of
// traffic from a fixed table of places around the bike.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace kaasu {

class tarkastuspiste : public eng::Component {
public:
    eng::Ref<eng::GameObject> endlessauto;    // wave car templates
    eng::Ref<eng::GameObject> endlessauto2;
    eng::Ref<eng::GameObject> endlessauto3;
    eng::Ref<eng::GameObject> endlessauto4;   // the traffic bike
    eng::Ref<eng::GameObject> mopo;           // the bike
    int ready = 0;                            // 1 = watching
    eng::Ref<eng::GameObject> reflection;     // kept for the scene; not used

    void start() override;
    void update() override;
    eng::Routine findparts();

    static constexpr float passedBy = 50.0f;   // metres the bike must be beyond the marker
    static constexpr float leap = 1199.0f;     // both segments together

private:
    bool watch();
    bool sendWave(const eng::Transform& bike);
};

void registertarkastuspiste();

}  // namespace kaasu
