#pragma once
// A piece that breaks off a prop: it leaves its parent where it stands, gets a rigid body of its
// own, an optional push in its own axes and the step timer that removes it `lifeSteps` physics
// steps later (debris goes in its 351st or 551st step).
#include "engine/core/math.h"

namespace eng {
class GameObject;
}

namespace kaasu {

void breakLoose(eng::GameObject& piece, eng::Vec3 relativeForce, float timerStart);

}  // namespace kaasu
