#pragma once
// NavMeshSurface: bakes the world's navigation mesh when it starts, from the static, enabled,
// non-trigger colliders on its object and below it, in the pose they stand in at that moment
// (a scenery set placed by code before its first frame is baked where it was put).
//
// Colliders whose object's tag is in `walkableTags` are driven on, at the cost listed for the tag
// in `areaCosts` (others cost 1 per metre); every other collider only blocks, so roofs and tops
// of walls never become islands. A world has one mesh: a later surface replaces it, and destroying
// the surface that baked it drops it (agents then leave the crowd and wait for the next bake).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/nav/nav_settings.h"

namespace eng {

class NavMeshSurface : public Component {
public:
    std::vector<std::string> walkableTags{"Street", "Grass", "ramp"};
    std::vector<NavAreaCost> areaCosts{{"Grass", 3.0f}};
    NavMeshSettings settings;
    // Seconds between two steps of the crowd on this mesh; 0 steps it every frame. Between steps
    // each agent coasts on at its last velocity and turns as it would (a stop or a lowered speed
    // still act at once), so motion stays smooth while the crowd's steering costs a fraction:
    // 1/30 s halves it at 60 frames a second.
    float crowdStep = 0.0f;

    // Bakes now (start does this); throws std::runtime_error on unusable settings.
    void bake();

    void start() override;
    void onDestroy() override;
};

}  // namespace eng
