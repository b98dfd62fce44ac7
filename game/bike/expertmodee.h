#pragma once
// expertmodee: the expert-mode switch. Expert mode gives the player manual gear buttons; the
// scene object "gearbutton" exists only while it is on and the chosen bike is not bike 0 (the
// scooter has no gears to change), or while the manual gearbox is chosen, which shifts by them. The toggle "Toggle" shows the saved state and its
// value-changed call runs click, which saves the new state and reloads the garage.
#include "engine/core/component.h"

namespace kaasu {

class expertmodee : public eng::Component {
public:
    int paalla = 0;   // copy of the preference `expertmode` (1 = on)
    int ready = 0;    // 1 arms click; scene content

    void start() override;
    void click();
};

void registerexpertmodee();

}  // namespace kaasu
