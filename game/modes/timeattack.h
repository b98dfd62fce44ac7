#pragma once
// timeattack: the lap clock of the wood tracks, on the track scenery "mapwood". The start/finish
// gate starts the clock; a return to it after at least one intermediate gate counts a lap, pays
// 20000 coins and shows the lap time; the best lap is kept per map with the body path sampled
// every 0.1 s, and a ghost bike replays that path on the following laps and rides.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace kaasu {

class timeattack : public eng::Component {
public:
    float time = 0.0f;                       // lap clock, seconds
    float record = 399.0f;                   // best lap, seconds; 399 when none is stored
    int checkpoint = 0;                      // intermediate gates since the last start pass
    int running = 0;                         // 1 while the clock runs and samples are taken
    eng::Ref<eng::GameObject> timetext;      // "timetogold"
    int maa = 6;                             // map number
    std::vector<eng::Vec3> paikat;           // samples of the current lap
    std::vector<eng::Quat> asennot;
    std::vector<eng::Vec3> ennatyspaikat;    // the ghost's path (best lap)
    std::vector<eng::Quat> ennatysasennot;
    eng::Ref<eng::GameObject> mopo;          // the sampled body, "Body"
    eng::Ref<eng::GameObject> ghostt;        // the ghost template, then the current ghost
    int laskurii = 0;                        // samples this lap; also the replay index
    int coins = 0;                           // balance after the last lap payment
    int paidpart = 0;                        // `laprecord` after the last lap

    void start() override;
    void fixedUpdate() override;
    void update() override;

    void startrace();       // the start/finish gate was passed
    void checkpointnow();   // an intermediate gate was passed
    void startrace2();      // ends the run and the ride
    void updateposition();  // takes one sample of the body
    eng::Routine findparts();

    // The best-lap preference key of a map.
    static const char* recordKey(int map);
    // The clock text: one decimal at most, " S." after it.
    static std::string clockText(float seconds);

private:
    void storeRecord();
    void payLap();
};

// checkpoints: one gate of the lap; `isgoal` non-zero marks the start/finish gate.
class checkpoints : public eng::Component {
public:
    int isgoal = 0;
    void hitnow();
};

void registertimeattack();

}  // namespace kaasu
