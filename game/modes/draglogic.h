#pragma once
// draglogic: the standing-start drag race of the drag strip (map 9), on the object "draglogic".
// Three start lamps count "Ready", "Set", "Go!" on a fixed clock ("Go!" when `mytimer` reaches
// 6); the reaction time runs from "Go!" until the throttle is opened fully after being closed,
// the run clock shows the time since "Go!", and the finish line (`itsemaaliin`, "finishes by
// itself") pays 5000 coins and shows reaction and time against the best run.
//
// The object is tagged "seisoja", so the spawn step's "findparts2" finds a restarted bike; the
// start line's scene event calls `resettii` ("reset") on every spawn.
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace kaasu {

class draglogic : public eng::Component {
public:
    int playing = 0;                     // 1 while the start sequence and the run run
    float mytimer = 0.0f;                // sequence clock, seconds; "Go!" at 6
    eng::Ref<eng::GameObject> textt;     // cue text "current wheelie"
    eng::Ref<eng::GameObject> valot;     // the three start lamps
    eng::Ref<eng::GameObject> valot2;
    eng::Ref<eng::GameObject> valot3;
    std::string startsound1;             // clip of the "Ready" and "Set" beep
    std::string startsound2;             // clip of the "Go!" sound
    std::string valo0;                   // sprite: lamp lit amber ("Ready", "Set")
    std::string valo1;                   // sprite: lamp off
    std::string valo2;                   // sprite: lamp lit green ("Go!")
    eng::Ref<eng::GameObject> laptime;   // run clock "timetogold"
    float bestreaction = 5.0f;           // seconds
    float besttime1 = 50.0f;             // seconds
    int liikkuuko = 0;                   // "is it moving": 0 not armed, 1 armed, 2 reaction measured
    eng::Ref<eng::GameObject> mopo;
    float mylaptime = 99.0f;             // time of the last finish
    int itsemaalissa = 0;                // "finished": 1 once the bike is over the line
    int coins = 0;                       // balance after the finish payment
    float myreaction = 4.0f;             // reaction of this run

    void start() override;
    void fixedUpdate() override;

    void starttii();        // arms the race (2 s before the cues of a reset)
    void resettii();        // arms it again for another run
    void itsemaaliin();     // the bike is over the finish line
    eng::Routine findparts2();

    // The finish text for a run and the best time before it.
    static std::string finishText(float reaction, float time, float best);

private:
    void showLamps(const std::string& sprite);
    void cue(const char* text, const std::string& sound);
};

void registerdraglogic();

}  // namespace kaasu
