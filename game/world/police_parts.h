#pragma once
// What the police cars share: the siren that grows louder as a car closes in, the catch that
// makes the rider fall, and the wheels and light bar of the model held in child 0.
#include "engine/core/handle.h"

namespace eng {
class GameObject;
class Transform;
class World;
}  // namespace eng

namespace kaasu {

// The next siren volume: (50 - distance) * 0.01 while the last one is below 0.5, then 0.5 for
// good. The value may be negative; the sound source plays that as silence.
float sirenVolume(float last, float distance);

// Sets `car`'s siren (its own sound source) to `volume`, clamped to 0..1, and returns `volume`.
float setSiren(eng::GameObject& car, float volume);
// Starts the car's looped siren if it is not already playing.
void startSiren(eng::GameObject& car);

// The rider falls: the crash entry "kaatuunytt" of the rider `player` (nothing without one). The catch
// is logged under `by`.
void catchRider(eng::World& world, eng::GameObject* player, const eng::GameObject& by);

// The model of a police car: child 0 of the car; null when the car has no children.
eng::Transform* policeModel(eng::GameObject& car);

}  // namespace kaasu
