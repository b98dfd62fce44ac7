#pragma once
// roadGenerate: the endless road of map 12. One second after it starts it lays a straight tile at
// (0, -0.5, 0); from then on, every frame while the last tile is less than 80 m from the bike
// "mopo", it attaches one more tile at the end of the last one: a climb or descent kept inside a
// height band, or a curve chosen by `roadHardess`, which then gets side hills, maybe an obstacle
// dropped onto a lane and maybe a prop beside the road. A tile that follows a rolled tile is a
// lean tile that rolls the road back to level. Any tile may bring a traffic car on one lane.
//
// Tile templates: the origin is the attach point, with the direct children "roadEndCoords" (where
// and how the next tile attaches), "laneR1" and "laneL1" (a point on each lane). Decorations are
// children of their tile and go with it; the generator never removes anything itself.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace eng {
class GameObject;
class Transform;
}

namespace kaasu {

class roadGenerate : public eng::Component {
public:
    // Tile templates (scene content).
    eng::Ref<eng::GameObject> roadPref_Straight;   // its first copy is found again as "road_straight(Clone)"
    eng::Ref<eng::GameObject> roadPrefR_Light, roadPrefL_Light;
    eng::Ref<eng::GameObject> roadPrefR_Easy, roadPrefL_Easy;
    eng::Ref<eng::GameObject> roadPrefR_Medium, roadPrefL_Medium;
    eng::Ref<eng::GameObject> roadPrefR_Hard, roadPrefL_Hard;
    eng::Ref<eng::GameObject> roadPrefR_Extreme, roadPrefL_Extreme;
    eng::Ref<eng::GameObject> roadPref_Up, roadPref_Down;
    eng::Ref<eng::GameObject> roadPref_LeanR, roadPref_LeanL;   // after a tile rolled right / left
    // Decoration lists (scene content); an empty list turns its feature off.
    std::vector<eng::Ref<eng::GameObject>> hillsCount;
    std::vector<eng::Ref<eng::GameObject>> obstaclesCount;
    std::vector<eng::Ref<eng::GameObject>> propsCount;
    std::vector<eng::Ref<eng::GameObject>> trafficCount;   // cars carrying a vehicleScript

    // Settings (scene content; the demonstration scenes change the first five while it runs).
    int roadHardess = 0;       // curvature 0..100, clamped when generation starts
    int hillsPercentage = 0;   // weight of climbing and descending tiles, 0..100
    int traffic = 0;           // percent chance of a traffic car per tile
    int spoilers = 0;          // percent chance of an obstacle per curve tile
    int sideProps = 0;         // percent chance of a side prop per curve tile
    int maxRoadHeight = 0;     // metres: half-height of the band the road climbs and descends in

    // State.
    int ready = 0;                                   // 1 = generating
    eng::Ref<eng::GameObject> player;                // the bike "mopo", looked up once
    eng::Ref<eng::GameObject> lastTile;              // the tile placed last
    float newTileToPlayerDist = 0.0f;                // metres, measured every frame
    eng::Ref<eng::GameObject> loadingRoadPrefab;     // the template chosen last
    bool hillBuilded = false;                        // a climb or descent was placed this frame
    eng::Vec3 lastRoadTilePosition{0.0f, -0.5f, 0.0f};   // where the next tile attaches
    eng::Vec3 lastRoadTileEndRotation{0.0f};             // Euler degrees of that point
    eng::Ref<eng::GameObject> lastRoadTileEnd;           // the end marker of the last tile

    void start() override;   // sends its own object "findparts"
    void update() override;  // the tile step

    // The set-up: wait 1 s, lay the first straight tile, find it and the bike, start generating.
    eng::Routine findparts();

    // Attaches a copy of `tile` at the end of the road (a lean tile instead after a rolled tile)
    // and maybe a traffic car on it. False when the copy had no end marker: generation stops.
    bool makeRoadSegment(const eng::GameObject& tile);
    // Decorations of the tile placed last.
    void makeSideHills();
    void makeSpoilers();
    void makeSideProps();

    // The template of curve roll k (0 straight, 1..10 the curves), null above 10 or below 0.
    eng::GameObject* curveTemplate(int k) const;

private:
    void curveStep();
    eng::Transform& lastTileTransform() const;   // throws when the last tile is gone
};

void registerroadGenerate();

}  // namespace kaasu
