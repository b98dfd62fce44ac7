#pragma once
// policecarnight: a night police car of map 10. It searches for the bike ("etsii", 2.1 s) and
// then hunts it on the navigation mesh for the whole ride; within 2.5 of a bike slower than 30 it
// makes the rider fall, in every such frame, and stays. The lead car (`onkojohtopoliisi` 1) also
// counts the getaway time on screen and every 10 s sets the wanted stars, the cars' speed and the
// further police groups under "poliisijutut" from that time. Every car flashes its light bar.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/nav/nav_agent.h"

namespace kaasu {

class policecarnight : public eng::Component {
public:
    eng::Ref<eng::NavAgent> agent;
    eng::Ref<eng::GameObject> kohde;    // the bike "mopo"
    eng::Ref<eng::GameObject> player;   // the rider "Player"
    eng::Vec3 alkupaikka{0.0f};
    float distance = 0.0f;
    float volumevoima2 = 0.0f;
    int ready2 = 1;
    int onkojohtopoliisi = 0;           // 1 on the lead car
    float timeria = 0.0f;               // getaway time, seconds (lead car)
    eng::Ref<eng::GameObject> getawaytimer;   // its text
    eng::Ref<eng::GameObject> tahdetobjekti;  // the star row: children 0 to 4
    std::string tahtikirkas;            // sprite of a lit star
    std::string tahtihimmee;            // sprite of a dim star
    int valolaskuri = 0;                // steps since the light bar last swapped
    int valopalaa = 0;                  // which light-bar half is on
    int starsLit = 0;                   // set by the last wanted-level step, for the run report

    static constexpr float catchDistance = 2.5f;
    static constexpr float catchBelowSpeed = 30.0f;
    static constexpr float sirenRange = 350.0f;
    static constexpr float lostDistance = 400.0f;   // stored while the bike cannot be measured
    static constexpr int lightBarSteps = 21;
    static constexpr eng::Vec3 base{310.0f, 0.42f, 263.0f};

    // The wanted level for a getaway time: stars lit (from the first), the agent speed (0 leaves
    // it) and the "poliisijutut" groups switched on, as a bit set.
    struct WantedLevel {
        int stars;
        float speed;
        unsigned groups;
    };
    static WantedLevel wantedLevel(float getawaySeconds);
    // "Getaway timer:" + the time as a whole number (no digits while it rounds to 0) + " S.".
    static std::string getawayText(float seconds);

    void start() override;
    void update() override;
    void fixedUpdate() override;

    eng::Routine etsii();
    void Updatedifficult();
    void backtobase();

private:
    long long shownSeconds_ = -1;   // the whole seconds on the text, so it is rebuilt once a second
};

void registerpolicecarnight();

}  // namespace kaasu
