#pragma once
// What the block chain's two lane cars share: they drive along their own -x axis towards the
// oncoming bike (the chain runs along world +z), turn the wheels at children 1 to 4 of their
// child 0, find the bike a second after they start or stop, and go once the bike is 10 m past.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace kaasu::challenge_cars {

// At the start: detach from the block (the car outlives it), ask for the bike, arm the check.
void begin(eng::Component& car);
// "findparts": a second later the bike is found again and the car drives on.
eng::Routine findBike(eng::Component& car, eng::Ref<eng::GameObject>& mopo, int& ready);
// "Updateposition": the car goes once the bike is more than 10 m beyond it along z; without a
// bike it stops and asks for one.
void checkBike(eng::Component& car, eng::Ref<eng::GameObject>& mopo, int& ready);
// One step's drive of `metres` along the car's own x axis. A car with a (kinematic) body moves
// through the physics step, so what it meets is pushed at the car's pace instead of being thrown
// out of an overlap.
void drive(eng::Component& car, float metres);
// One step's wheel turn, -15 degrees about each wheel's own x axis.
void turnWheels(eng::GameObject& car);

}  // namespace kaasu::challenge_cars
