#pragma once
// car2: a lane car driving with the bike along its own x axis, 15, 30 or 40 units a second by the
// selected bike, turning the wheels of its body (child 0). Checked every second: when the bike
// has fallen more than 50 behind it, it moves to 350 behind the bike.
#include "game/world/lane_car.h"

namespace kaasu {

class car2 : public LaneCar {
public:
    int mopo1 = 0;   // the selected bike, read at start

    void start() override;
    void fixedUpdate() override;
    void Updateposition();
};

void registercar2();

}  // namespace kaasu
