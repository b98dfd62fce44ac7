#pragma once
// turbosound: the turbocharger's whistle and boost gauge, on the object "sound4" whose sound
// source holds the looping whistle. Once the turbo is fitted (`toimiinyt`) and the bike found,
// every physics step with the throttle open and the engine turning builds boost (`laskuri`,
// 0 to 100 steps), which raises the whistle's pitch and volume and turns the gauge needle;
// closing the throttle after boost has built plays the blow-off valve. Without a turbo
// (`toimiinyt2`) the gauge and this object go.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace eng {
class World;
}

namespace kaasu {

class turbosound : public eng::Component {
public:
    int toimii = 0;       // 1 once the turbo is fitted and the whistle started (toimii: works)
    int ready = 0;        // 1 a second after the bike was found; 0 while paused or after a finish
    int laskuri = 0;      // boost, 0 to 100 steps (laskuri: counter)
    float pitch = 0.0f;   // the whistle's pitch and volume, as last set
    float volume = 0.0f;
    eng::Ref<eng::GameObject> kaasupolin;   // the bike "mopo" whose throttle is read (kaasupoljin: gas pedal)
    eng::Ref<eng::GameObject> turboneedle;  // the boost needle "boostneedle"
    eng::Ref<eng::GameObject> sound3;       // "sound1", the effect player with the blow-off
    int moponumero = 0;                     // kept for content; not read
    eng::Ref<eng::GameObject> turboneedle3d;

    // What the ride report shows: the needle's z angle last set and the blow-offs played.
    float needleAngle = 0.0f;
    int blowoffs = 0;

    void fixedUpdate() override;

    void toimiinyt();        // the turbo is fitted: the whistle starts, the bike is looked up
    eng::Routine findparts();
    void toimiinyt2();       // no turbo: the gauge and this object are removed
    void resettt();          // look the bike up again a second from now

    // The pause and the end of a ride: the whistle falls silent and the boost holds. A scene
    // without "sound4" (or without the component) is fine.
    static void pauseIfThere(eng::World& w);
};

void registerturbosound();

}  // namespace kaasu
