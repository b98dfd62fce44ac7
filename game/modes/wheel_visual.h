#pragma once
// The cars' wheel colliders carry their visible wheel as their first child; each step it is put
// on the wheel's pose (suspension, steering and spin).
namespace eng {
class WheelCollider;
}

namespace kaasu {

void placeWheelVisual(eng::WheelCollider& wheel);

}  // namespace kaasu
