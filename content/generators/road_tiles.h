#pragma once
// The endless road's pieces (map 12): road tiles, and the hills, obstacles and props the road
// generator puts on them.
//
// A tile is 30 m of two-lane road (8 m of asphalt, the surface 0.5 m above the tile's origin, its
// attach point) between grass strips reaching 150 m to each side. It turns, climbs or rolls as
// its params say; its direct children "roadEndCoords" (the next tile's attach point and
// orientation), "laneR1" and "laneL1" (mid-tile, 2 m right and left of the centre line, on the
// surface) are what the generator and the traffic read.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace kaasu {

// What one tile does over its length; every field defaults to a level straight.
struct RoadTileShape {
    float length = 30.0f;   // metres along the centre line
    float turn = 0.0f;      // degrees of heading change, positive to the right
    float rise = 0.0f;      // metres the end stands above the start, along a smooth S
    float bank = 0.0f;      // degrees the road leans into its turn at mid-tile, level at both ends
    float roll = 0.0f;      // degrees the end is rolled against the start (positive lifts the right)
};

// Where the centre of the tile's attach level is at fraction s (0..1) of its length, and how that
// cross-section is turned (heading, then roll), in the tile's own space.
struct RoadFrame {
    eng::Vec3 at{0.0f};
    eng::Quat rotation = eng::identityRotation();
};
RoadFrame roadFrameAt(const RoadTileShape& shape, float s);

// "roadtile": {"turn": deg, "rise": m, "bank": deg, "roll": deg} (each 0 when absent).
eng::GameObject& generateRoadTile(eng::World& templates, const nlohmann::json& params, const std::string& name);
// "roadpiece": {"piece": "hill" | "barrier" | "cones" | "crates" | "fir" | "tree" | "sign" | "lamp"};
// a hill also takes "size" (metres across the mound) and "variant" (0..2, its shade of green).
eng::GameObject& generateRoadPiece(eng::World& templates, const nlohmann::json& params, const std::string& name);
// "roadcar": {"kind": "sedan" | "hatch" | "van", "paint": [r, g, b]}: a traffic car of the road, a
// rigid body on four wheel colliders (front axle steering, rear axle driven) with a `vehicleScript`.
eng::GameObject& generateRoadCar(eng::World& templates, const nlohmann::json& params, const std::string& name);
// "democar": the same params; the road demonstrations' "player_vehicle", driven by
// `vehiclePlayerScript`, with a dust emitter "dust", its "Main Camera" and a child "mopo".
eng::GameObject& generateDemoCar(eng::World& templates, const nlohmann::json& params, const std::string& name);

}  // namespace kaasu
