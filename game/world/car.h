#pragma once
// car: a lane car coming towards the bike at 25 units a second along its own x axis. It tells
// the bike of a close pass (under 5) once per pass with "lahellanyt", and once the bike is more
// than 20 past it in world x it moves 350 ahead of the bike, so a few cars make endless traffic.
#include "game/world/lane_car.h"

namespace kaasu {

class car : public LaneCar {
public:
    static constexpr float closePass = 5.0f;
    static constexpr float passedBy = 20.0f;
    static constexpr float ahead = 350.0f;
    static constexpr float speed = 25.0f;

    void start() override;
    void update() override;
};

void registercar();

}  // namespace kaasu
