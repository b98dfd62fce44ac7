#pragma once
// car2b: car2's twin for the other end of the lane: when the bike is more than 50 past it, it
// moves 350 ahead of the bike.
#include "game/world/lane_car.h"

namespace kaasu {

class car2b : public LaneCar {
public:
    int mopo1 = 0;

    void start() override;
    void fixedUpdate() override;
    void Updateposition();
};

void registercar2b();

}  // namespace kaasu
