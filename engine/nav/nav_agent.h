#pragma once
// NavAgent: drives its object over the world's navigation mesh on the Detour crowd, avoiding the
// other agents and the obstacles.
//
// Each frame, after every update, the crowd moves the agent towards its destination: it sets
// the object's position (the mesh point plus `baseOffset` up), turns its yaw towards its motion
// at up to `angularSpeed` and stops it within `stoppingDistance` of the destination. The content
// fields may be written at any time and act in the next crowd step; `speed` and `isStopped`
// also cut the current velocity at once.
//
// Lifetime and the mesh:
//   - An active, enabled agent joins the crowd at its transform. If no mesh point is near there
//     (a copy is made at the "Canvas" pose, say) it waits, off the mesh, until warp() puts it on.
//   - A warp or destination asked before any mesh is baked is held and applied after the bake,
//     so the order in which the surface and the agents start does not matter; both calls then
//     return true.
//   - An inactive object or a disabled agent leaves the crowd (its path is dropped) and joins
//     again at its transform when it is active and enabled again. A destroyed agent frees its
//     crowd slot.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/not_copied.h"
#include "engine/nav/nav_settings.h"

namespace eng {

class NavSystem;

class NavAgent : public Component {
public:
    NavAgent() = default;
    NavAgent(const NavAgent& other);   // a copy starts off the crowd, without a path

    // Content fields.
    float speed = 3.5f;                // m/s, the top speed
    float angularSpeed = 120.0f;       // deg/s, the fastest turn of the yaw
    float acceleration = 8.0f;         // m/s^2, for speeding up and for braking
    float stoppingDistance = 0.0f;     // metres short of the destination where it stops
    float radius = 0.5f;               // metres, kept clear of other agents and obstacles
    float height = 2.0f;               // metres
    float baseOffset = 0.0f;           // metres from the mesh up to the object's position
    bool autoBraking = true;           // slow down so as to stop at the stopping distance;
                                       // without it the agent stops short from full speed
    int avoidanceQuality = 4;          // 0 none, 1 low ... 4 high: how many velocities it tries
    int avoidancePriority = 50;        // 0 most important ... 99 least: the less important of
                                       // two agents steps aside more
    bool isStopped = false;            // holds the agent where it is, keeping its path
    // Steers more cheaply while the main camera cannot see it or it is far away: no avoidance
    // of other agents, no separation, no path shortcuts by line of sight, neighbours looked for
    // nearer. For traffic that is only looked at; agents the game's rules follow keep false.
    bool lightWhenUnseen = false;

    // Puts the agent on the mesh point nearest `p` (in the mesh's search box) with no path.
    // False, changing nothing, when no mesh point is near.
    bool warp(Vec3 p);
    // Heads for the mesh point nearest `p`. False, keeping the current path, when no mesh point
    // is near `p` or the agent is not on the mesh.
    bool setDestination(Vec3 p);
    // Drops the path; the agent brakes to a stop.
    void resetPath();

    bool isOnNavMesh() const;
    bool hasPath() const { return run_.value.hasDestination; }
    Vec3 destination() const { return run_.value.destination; }
    // Metres left along the path's next corners (0 without a path).
    float remainingDistance() const { return run_.value.hasDestination ? run_.value.remaining : 0.0f; }
    // Of the path being driven; None without one. While a long path is still being searched
    // the agent drives the part found so far and pathPending() is true.
    NavPathStatus pathStatus() const { return run_.value.status; }
    bool pathPending() const { return run_.value.pending; }
    Vec3 velocity() const { return run_.value.velocity; }   // m/s, world space

    void awake() override;
    void onDestroy() override;

private:
    friend class NavSystem;
    // What the crowd and the system keep for this agent.
    struct Runtime {
        int slot = -1;                     // index in the crowd, -1 when off it
        bool waitingOffMesh = false;       // joined where no mesh is; waits for a warp
        bool hasDestination = false;
        Vec3 destination{0.0f};
        float remaining = 0.0f;
        NavPathStatus status = NavPathStatus::None;
        bool pending = false;
        Vec3 velocity{0.0f};
        std::optional<Vec3> heldWarp;          // asked before the bake
        std::optional<Vec3> heldDestination;
    };
    NavSystem* system() const;
    NotCopied<Runtime> run_;
};

}  // namespace eng
