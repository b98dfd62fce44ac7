#pragma once
// The scenery set generators: stunt courses, wood tracks, the gas station and the numbered
// challenge levels with their extra pieces. Each builds its set as content JSON and loads it into
// the template world; same parameters, same set.
//
// Placed sets take {"placedAt": [x, y, z], "placedYaw": degrees, "spawnYaw": degrees}: where the
// game puts the set and which way the bike faces at the world origin, so the set's ride frame
// (see course_kit.h) lands under the spawn.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace kaasu {

// "stuntcourse": {"layout": "park" | "dirt" | "yard", placement}.
eng::GameObject& generateStuntCourse(eng::World& templates, const nlohmann::json& params, const std::string& name);

// "woodtrack": {"variant": 1..4, placement}.
eng::GameObject& generateWoodTrack(eng::World& templates, const nlohmann::json& params, const std::string& name);

// "gasstation": {placement}.
eng::GameObject& generateGasStation(eng::World& templates, const nlohmann::json& params, const std::string& name);

// "dailyride": {"variant": 0..3}, one of the daily ride's short courses in the ride frame of map 0.
eng::GameObject& generateDailyRide(eng::World& templates, const nlohmann::json& params, const std::string& name);

// The line a rider takes through challenge level `level`, from the spawn at the world origin to
// the finish, and the spans of it that are flown.
struct LevelPlan {
    struct Sample {
        eng::Vec3 point{0.0f};      // on the riding surface
        bool flown = false;         // over a gap: no surface under it at this height
    };
    struct Gap {
        float takeoffAngle = 0.0f;  // degrees of the kicker before it
        float length = 0.0f;        // metres from lip to landing
    };
    std::vector<Sample> line;       // about a metre apart
    std::vector<Gap> gaps;
    eng::Vec3 finish{0.0f};
    float finishYaw = 0.0f;
    float length = 0.0f;            // metres along the line
};
LevelPlan challengeLevelPlan(int level);
// "challengelevel": {"level": 1..50}.
nlohmann::json challengeLevelJson(int level);
eng::GameObject& generateChallengeLevel(eng::World& templates, const nlohmann::json& params, const std::string& name);
// "levelextras": {"tier": 2 | 3}, the pieces the levels from 125 (tier 2) and 150 (tier 3) add.
eng::GameObject& generateLevelExtras(eng::World& templates, const nlohmann::json& params, const std::string& name);

}  // namespace kaasu
