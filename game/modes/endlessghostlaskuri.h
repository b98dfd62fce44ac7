#pragma once
// endlessghostlaskuri: the highway's ghost. A second after the ride starts it begins a run: the
// clock counts and the bike body is sampled every 0.1 s; the saved best run is replayed by the
// see-through bike "ghostii". `startrace2` (the finish arch) ends the run and, when it beat the
// best time ("ennatystime"), saves the time and the run's path under the prefix 6969.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace kaasu {

class endlessghostlaskuri : public eng::Component {
public:
    float time = 0.0f;                       // run clock, seconds
    float record = 0.0f;                     // kept for the scene; not used
    int checkpoint = 1;                      // kept for the scene; not used
    int running = 0;                         // 1 while the clock runs and samples are taken
    eng::Ref<eng::GameObject> timetext;      // not used: the highway shows no clock
    int maa = 6;
    std::vector<eng::Vec3> paikat;           // samples of this run
    std::vector<eng::Quat> asennot;
    eng::Ref<eng::GameObject> mopo;          // the sampled body, "Body"
    std::vector<eng::Vec3> ennatyspaikat;    // the best run's path
    std::vector<eng::Quat> ennatysasennot;
    eng::Ref<eng::GameObject> ghostt;        // the replaying ghost, "ghostii"
    int laskurii = 0;                        // samples this run; also the replay index
    int coins = 0;                           // not used
    int paidpart = 0;                        // not used
    float ennatystime = 99.0f;               // the best run read at start: the comparison

    void start() override;
    void fixedUpdate() override;
    void update() override;

    void startrace2();       // ends the run
    void updateposition();   // takes one sample of the body
    eng::Routine findparts();

    static constexpr const char* prefix = "6969";
    static constexpr float freshBest = 98.0f;   // the best a fresh install starts with
};

void registerendlessghostlaskuri();

}  // namespace kaasu
