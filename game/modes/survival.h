#pragma once
// survival: the chase of the dirt ground (map 3), on the object "survival". A clock counts the
// seconds the rider stays free on "timetogold"; queued chaser cars are released one every 51
// physics steps from four start markers in turn, and those released after 100 s are sent
// "boost". A chaser that catches the rider calls `kuolee`: the time is the run's result, kept
// as the record when it is the longest, and the clock and the releases stop there.
#include "engine/core/component.h"

namespace kaasu {

class survival : public eng::Component {
public:
    float mytimer = 0.0f;                   // seconds survived
    float ennatys = 0.0f;                   // best time, preference "survival"
    eng::Ref<eng::GameObject> laptime;      // "timetogold"
    eng::Ref<eng::GameObject> tyhmaauto1;   // the four chaser templates
    eng::Ref<eng::GameObject> tyhmaauto2;
    eng::Ref<eng::GameObject> tyhmaauto3;
    eng::Ref<eng::GameObject> tyhmaauto4;
    int randomm = 0;                        // which template comes next: 0, 1, 2, 3, 0, ...
    int autotjonos = 0;                     // chasers waiting to be released
    float autolaskuri = 0.0f;               // physics steps since the last release
    int moneskoauto = 0;                    // chasers released so far
    int caught = 0;                         // 1 once a chaser has caught the rider: the run is over

    void start() override;
    void fixedUpdate() override;

    void teeauto();   // releases the next chaser
    void kuolee();    // a chaser has caught the rider
    void hajoo();     // a chaser broke down: the queue grows

    // How many chasers join the queue when one breaks down after `released` were let out: the
    // longer the chase has gone on, the more come.
    static int queueGrowth(int released);

private:
    long long shown_ = -1;   // whole seconds on the clock, so the text is built only when it changes
};

void registersurvival();

}  // namespace kaasu
