#pragma once
// timechallengetimer: the countdown of the timed levels (`maa` 400 to 998) on the riding scene's
// object "timechallenge". Once a second it counts down and shows the seconds left on
// "timeattacktext" ("16 S."); at 0 the rider falls, which ends the ride. Levels from 416 give
// 16 s, levels above 430 14 s, the others 20 s.
//
// The object is tagged "seisoja", so the spawn step's "findparts2" starts the countdown afresh at
// every restart in place, for whatever level is ridden then; a level finish stops it.
#include "engine/core/component.h"

namespace kaasu {

class timechallengetimer : public eng::Component {
public:
    int timer = 20;                       // seconds left
    eng::Ref<eng::GameObject> timetext;   // the object "timeattacktext"

    void awake() override;
    void start() override;

    void clock();        // one second: the repeating call
    void findparts2();   // the spawn step's re-find: a restart in place
    void stopclock();    // the level is finished: no fall any more

    static bool isTimedLevel(int maa) { return maa >= 400 && maa <= 998; }
    static int secondsFor(int maa, int fullTime);

private:
    void arm();
    int fullTime_ = 20;   // `timer` as the scene set it
};

void registertimechallengetimer();

}  // namespace kaasu
