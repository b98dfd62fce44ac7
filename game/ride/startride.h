#pragma once
// startride: the ride button of the placeholder garage (scene 0). The garage proper chooses a
// bike in its showroom and a map on its tiles; until it exists this button rides one map on one
// bike through the level loader, so that leaving a ride lands somewhere one can ride again from.
//
// The garage's bike card hands the ride ratings of the bike on show to the ride; standing in for
// it, this writes them for its bike when the scene starts, so that every ride started from here
// (the test drive too) has a bike with power and a top speed.
#include "engine/core/component.h"

namespace kaasu {

class startride : public eng::Component {
public:
    int maa = 1;    // scene content: the map ridden (1 is the town)
    int mopo = 0;   // scene content: the bike ridden

    void start() override;
    void click();
};

void registerstartride();

}  // namespace kaasu
