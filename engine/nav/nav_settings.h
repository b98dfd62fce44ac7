#pragma once
// How a navigation mesh is baked and searched, and what a path query answers. Every default
// lives here, with its unit.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// The agent the mesh is baked for and the voxel grid it is baked on.
struct NavMeshSettings {
    static constexpr bool isRecord = true;   // content reads it field by field
    float agentRadius = 0.8f;     // metres: the walkable area keeps this far from walls and drops
    float agentHeight = 2.0f;     // metres of headroom a walkable place needs
    float maxClimb = 0.25f;       // metres: a step an agent drives up (kerbs are 0.12 m)
    float maxSlope = 40.0f;       // degrees from level ground
    float cellSize = 0.5f;        // metres: the horizontal voxel edge
    float cellHeight = 0.05f;     // metres: the vertical voxel edge
    int tileSize = 96;            // cells along a tile's edge (96 x 0.5 m = 48 m tiles)
    // Half size of the box in which a point is projected onto the mesh (warp, destination, path
    // ends), metres. Tall, so that a destination at a jumping bike still finds the ground.
    Vec3 searchHalfExtents{5.0f, 20.0f, 5.0f};
};

// The cost of driving one metre on colliders with `tag`; tags not listed cost 1.
struct NavAreaCost {
    static constexpr bool isRecord = true;
    std::string tag;
    float cost = 1.0f;
};

enum class NavPathStatus {
    Complete,   // reaches the goal
    Partial,    // ends at the mesh point nearest the goal that can be reached
    None,       // no path: the start or the goal is nowhere near the mesh
};

const char* navPathStatusName(NavPathStatus status);   // "complete", "partial", "none"

// A path between two points: its corners from start to end (start and end included).
struct NavPath {
    std::vector<Vec3> corners;
    float length = 0.0f;          // metres along the corners
    NavPathStatus status = NavPathStatus::None;
};

}  // namespace eng
