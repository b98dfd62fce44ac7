#pragma once
// The navigation of one world: its one mesh, the Detour crowd on it, and the agents and
// obstacles of the scene. Game code reaches it as world.system<NavSystem>() for queries.
//
// The crowd steps after every component's update, by the scaled time since its last step
// (time scale 0 freezes it): every frame, or every NavMeshSurface::crowdStep seconds with the
// agents coasting on at their velocities in the frames between steps. It runs on this thread, and agents and obstacles are handed to it
// and read back in creation order, so a headless run is reproducible bit for bit.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world_system.h"
#include "engine/nav/nav_settings.h"

class dtCrowd;

namespace eng {

class World;
class NavMesh;
class NavMeshSurface;
class NavAgent;
class NavObstacle;
class CameraView;

class NavSystem : public WorldSystem {
public:
    explicit NavSystem(World& world);
    ~NavSystem() override;

    // Most agents the crowd holds at once (agents and obstacles together).
    static constexpr int maxCrowd = 256;
    // The widest agent or obstacle radius the crowd handles, metres; wider ones are cut to it.
    static constexpr float maxRadius = 4.0f;

    void afterUpdate(World& world) override;

    // The world's mesh and the surface that baked it; null before a bake.
    const NavMesh* mesh() const { return mesh_.get(); }
    const NavMeshSurface* surface() const { return surface_; }
    // The mesh point nearest `p` in the search box; none without a mesh.
    std::optional<Vec3> nearestPoint(Vec3 p) const;
    // A path from `from` to `to` (see NavMesh::findPath); status None without a mesh.
    NavPath findPath(Vec3 from, Vec3 to) const;
    // Agents on the mesh now (obstacles not counted).
    int agentsOnMesh() const;

    // Called by the components.
    void setMesh(NavMeshSurface& owner, std::unique_ptr<NavMesh> mesh);
    void dropMesh(const NavMeshSurface& owner);
    void addAgent(NavAgent& agent);
    void removeAgent(NavAgent& agent);
    void addObstacle(NavObstacle& obstacle);
    void removeObstacle(NavObstacle& obstacle);
    bool warp(NavAgent& agent, Vec3 p);
    bool setDestination(NavAgent& agent, Vec3 p);
    void resetPath(NavAgent& agent);
    // Joins or leaves the crowd as the agent's active and enabled state asks.
    void syncMembership(NavAgent& agent);

private:
    void makeCrowd();
    void freeCrowd();
    bool enter(NavAgent& agent, Vec3 meshPoint);
    void leave(NavAgent& agent);
    void applyHeld(NavAgent& agent);
    void placeObstacle(NavObstacle& obstacle, float dt);
    void leave(NavObstacle& obstacle);
    void prepare(NavAgent& agent, const CameraView& view, float accelerationScale);
    void catchUp(NavAgent& agent);
    void readBack(NavAgent& agent, float dt);
    void coast(NavAgent& agent, float dt);
    void turn(NavAgent& agent, float dt);

    World& world_;
    std::unique_ptr<NavMesh> mesh_;
    NavMeshSurface* surface_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    float sinceStep_ = 0.0f;   // scaled seconds since the crowd last stepped
    std::vector<NavAgent*> agents_;         // creation order
    std::vector<NavObstacle*> obstacles_;   // creation order
};

}  // namespace eng
