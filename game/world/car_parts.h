#pragma once
// What the traffic cars share: turning their wheels (children 1 to 4 of a body) and finding the
// bike "mopo" again when a reference to it reads null.
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {
class GameObject;
class Transform;
class World;
}  // namespace eng

namespace kaasu {

// Turns children 1 to 4 of `body` (the wheels) by `degrees` about their local `axis`. Missing
// children are skipped, so a car model with fewer wheels still drives.
void spinWheels(eng::Transform& body, eng::Vec3 axis, float degrees);

// The bike, or null while the scene has none.
eng::Ref<eng::GameObject> findBike(eng::World& world);

// Distance from `from` to the bike; false (and `out` untouched) when the bike is gone.
bool distanceToBike(const eng::Ref<eng::GameObject>& bike, eng::Vec3 from, float& out);

// Copies `source` as the scene's templates are copied: made at the pose of "Canvas" (the origin
// when there is none), then moved to `at` and given `name`.
eng::GameObject& placeCopy(eng::World& world, const eng::GameObject& source, eng::Vec3 at, const char* name);

}  // namespace kaasu
