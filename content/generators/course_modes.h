#pragma once
// What the game lays over the open maps' courses: the wheelie run's beacon and points on the stunt
// park (map 0), the chase's clock and chaser start markers on the dirt ground (map 3), and the
// crates and hidden helmets of the courses. They are added to a built set as children of its
// root, at places given in the ride frame.
#include <string>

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

// The crates and hidden helmets of a course layout ("park", "dirt", "yard", "gasstation" or a wood
// track "wood1" to "wood4"), added under the set's root like the modes.
void addCourseObjectives(nlohmann::json& set, const course::FramePose& frame, const std::string& layout);
// The same at a point of a wood track given in the ride frame (the track's own geometry picks it).
void addWoodTrackItem(nlohmann::json& set, const course::FramePose& frame, int variant, eng::Vec3 at);

// The chaser cars "tyhmaauto1" to "tyhmaauto4": generator "chasercar" (params {"kind": "sedan",
// "hatch" or "van", "livery": 0 to 3}), a police car model with a rigid body, tagged "palikka".
eng::GameObject& generateChaserCar(eng::World& templates, const nlohmann::json& params, const std::string& name);
void registerModeGenerators();

}  // namespace kaasu
