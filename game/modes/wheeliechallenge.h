#pragma once
// wheeliechallenge: the wheelie run of the stunt park (map 0), on the beacon "wheeliemarker".
// Reaching the beacon at its start spot starts the first leg: the beacon jumps to
// "challengepoint1" and a 60 s clock runs on "timeattacktext". Every point reached pays 200
// coins, sets the clock back to 60 s and moves the beacon to another of `points`; the number of
// points reached is the record (`challengerecord`). When the clock runs out the beacon goes back
// to its start spot and the run is over; the ride itself goes on. A pointer arrow under the ride
// camera keeps turned toward the beacon while a leg runs.
//
// The beacon's own arrival check (`wheeliearrival`) decides when the rider has reached it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace kaasu {

class wheeliechallenge : public eng::Component {
public:
    int isgoal = 0;                          // 0 idle at the start spot; 1 first leg; n >= 2: n - 1 points reached
    int iscounting = 0;                      // 1 while the leg clock runs
    float mytime = 60.0f;                    // seconds left in the leg
    eng::Ref<eng::GameObject> timerobject;   // "timeattacktext"
    int challengerecord = 0;                 // best `isgoal`
    eng::Vec3 startposition{0.0f};           // where the beacon waits between runs
    eng::Vec3 randompoint1{0.0f};            // "challengepoint1", the first leg's point
    eng::Ref<eng::GameObject> arrow;         // child 0 of "Main Camera"
    int vanhapoint = 0;                      // index of the point the beacon stands on
    int uuspoint = 0;                        // index drawn for the next point
    int coins = 0;                           // balance after the last payment
    std::vector<eng::Ref<eng::GameObject>> points;   // the points of the later legs

    void start() override;
    void fixedUpdate() override;

    void hitnow();   // the rider has reached the beacon
    void crash();    // the leg clock ran out
    eng::Routine cleartext();

    // The point after `old` for a draw `r` over `count` points: a repeat moves on to the next
    // point, past the last one back to the first.
    static int nextPoint(int old, int r, int count);

private:
    void showClock();
    void moveTo(eng::Vec3 at);

    // What the clock text shows, so it is written only when it changes: -2 nothing written yet,
    // -1 the first leg's hint, otherwise the whole seconds shown.
    long long shown_ = -2;
};

void registerwheeliechallenge();

}  // namespace kaasu
