#pragma once
// gearchange: the on-screen gear buttons of expert mode. Each button carries one and calls
// changegear when pressed; `isup` picks the direction.
#include "engine/core/component.h"

namespace kaasu {

class gearchange : public eng::Component {
public:
    int isup = 0;   // non-zero: the gear-up button; 0: gear-down

    void changegear();
};

void registergearchange();

}  // namespace kaasu
