#pragma once
// The timed modes laid over the open maps' stunt courses: the wheelie run's beacon and points on
// the stunt park (map 0) and the chase's clock and chaser start markers on the dirt ground (map 3).
// They are added to a built set as children of its root, at places given in the ride frame.
#include <nlohmann/json.hpp>

#include "content/generators/course_kit.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace kaasu {

// The beacon "wheeliemarker" with the run, "challengepoint1" and the five later points.
void addWheelieRun(nlohmann::json& set, const course::FramePose& frame);
// The object "survival" with its queue and the markers "enemyplace1" to "enemyplace4".
void addSurvivalChase(nlohmann::json& set, const course::FramePose& frame);

// The chaser cars "tyhmaauto1" to "tyhmaauto4": generator "chasercar" (params {"kind": "sedan",
// "hatch" or "van", "livery": 0 to 3}), a police car model with a rigid body, tagged "palikka".
eng::GameObject& generateChaserCar(eng::World& templates, const nlohmann::json& params, const std::string& name);
void registerModeGenerators();

}  // namespace kaasu
