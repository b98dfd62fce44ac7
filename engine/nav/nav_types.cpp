/*
 * Makes the navigation settings, components and operations known to the registry by name, and adds
 * two writers to the run report. The writers capture nothing and look up their systems in the
 * world they are handed when they run, so registering needs no world to exist yet.
 */
#include "engine/nav/nav_types.h"

#include "engine/core/registry.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_probe.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/run_report.h"

namespace eng {

void registerNavTypes() {
    registerPhysicsTypes();   // a surface bakes from colliders
    Registry& r = Registry::instance();
    // The quoted name is separate from the C++ member it is bound to: renaming the member alone
    // leaves the registered name as it was, while changing the string changes what content must
    // use.
    r.record<NavMeshSettings>()
        .field("agentRadius", &NavMeshSettings::agentRadius)
        .field("agentHeight", &NavMeshSettings::agentHeight)
        .field("maxClimb", &NavMeshSettings::maxClimb)
        .field("maxSlope", &NavMeshSettings::maxSlope)
        .field("cellSize", &NavMeshSettings::cellSize)
        .field("cellHeight", &NavMeshSettings::cellHeight)
        .field("tileSize", &NavMeshSettings::tileSize)
        .field("searchHalfExtents", &NavMeshSettings::searchHalfExtents);
    r.record<NavAreaCost>().field("tag", &NavAreaCost::tag).field("cost", &NavAreaCost::cost);

    // Fields bind data members, while operations bind methods, here bake and, on the agent,
    // resetPath.
    r.component<NavMeshSurface>("NavMeshSurface")
        .field("walkableTags", &NavMeshSurface::walkableTags)
        .field("areaCosts", &NavMeshSurface::areaCosts)
        .field("settings", &NavMeshSurface::settings)
        .field("crowdStep", &NavMeshSurface::crowdStep)
        .operation("bake", &NavMeshSurface::bake);
    r.component<NavAgent>("NavAgent")
        .field("speed", &NavAgent::speed)
        .field("angularSpeed", &NavAgent::angularSpeed)
        .field("acceleration", &NavAgent::acceleration)
        .field("stoppingDistance", &NavAgent::stoppingDistance)
        .field("radius", &NavAgent::radius)
        .field("height", &NavAgent::height)
        .field("baseOffset", &NavAgent::baseOffset)
        .field("autoBraking", &NavAgent::autoBraking)
        .field("avoidanceQuality", &NavAgent::avoidanceQuality)
        .field("avoidancePriority", &NavAgent::avoidancePriority)
        .field("isStopped", &NavAgent::isStopped)
        .field("lightWhenUnseen", &NavAgent::lightWhenUnseen)
        .operation("resetPath", &NavAgent::resetPath);
    r.component<NavObstacle>("NavObstacle")
        .field("radius", &NavObstacle::radius)
        .field("height", &NavObstacle::height)
        .field("center", &NavObstacle::center);

    // This section is written for every world. Without a NavSystem or a mesh it keeps its
    // defaults, a null surface and three zeros, so a reader finds the same four keys either way.
    RunReport::addWriter("navmesh", [](World& w, nlohmann::json& report) {
        const NavSystem* nav = w.trySystem<NavSystem>();
        const NavMesh* mesh = nav ? nav->mesh() : nullptr;
        nlohmann::json section = {{"surface", nullptr}, {"polygons", 0}, {"tiles", 0}, {"agents", 0}};
        // A mesh can only have come from a NavSystem, so this one test covers nav as well. The
        // surface is used without a test of its own, which relies on NavSystem holding an owner
        // whenever it holds a mesh.
        if (mesh) {
            section["surface"] = nav->surface()->gameObject().name();
            section["polygons"] = mesh->polygonCount();
            section["tiles"] = mesh->tileCount();
            section["agents"] = nav->agentsOnMesh();
        }
        report["navmesh"] = std::move(section);
    });
    // Unlike the navmesh section, this key is left out altogether when the world has no NavProbe,
    // so a reader must allow for its absence.
    RunReport::addWriter("nav_probe", [](World& w, nlohmann::json& report) {
        if (const NavProbe* probe = w.trySystem<NavProbe>()) report["nav_probe"] = probe->report();
    });
}

}  // namespace eng
