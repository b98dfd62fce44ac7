/*
 * Passes the agent's requests on to the world's NavSystem and reads the outcome back from run_.
 * Joining, warps and destinations require that system to exist, while leaving and isOnNavMesh()
 * also cope with its absence.
 */
#include "engine/nav/nav_agent.h"

#include "engine/core/world.h"
#include "engine/nav/nav_system.h"

namespace eng {

// run_ is left out of the list, so a copy starts at slot -1; a new content field has to be added
// here by hand.
NavAgent::NavAgent(const NavAgent& other)
    : Component(other),
      speed(other.speed),
      angularSpeed(other.angularSpeed),
      acceleration(other.acceleration),
      stoppingDistance(other.stoppingDistance),
      radius(other.radius),
      height(other.height),
      baseOffset(other.baseOffset),
      autoBraking(other.autoBraking),
      avoidanceQuality(other.avoidanceQuality),
      avoidancePriority(other.avoidancePriority),
      isStopped(other.isStopped),
      lightWhenUnseen(other.lightWhenUnseen) {}

NavSystem* NavAgent::system() const { return world().trySystem<NavSystem>(); }

void NavAgent::awake() { world().system<NavSystem>().addAgent(*this); }

void NavAgent::onDestroy() {
    if (NavSystem* s = system()) s->removeAgent(*this);
}

bool NavAgent::warp(Vec3 p) { return world().system<NavSystem>().warp(*this, p); }

bool NavAgent::setDestination(Vec3 p) { return world().system<NavSystem>().setDestination(*this, p); }

void NavAgent::resetPath() { world().system<NavSystem>().resetPath(*this); }

bool NavAgent::isOnNavMesh() const {
    // Joins the crowd first when it has just become able to.
    if (NavSystem* s = system()) s->syncMembership(const_cast<NavAgent&>(*this));
    // Slot 0 is a valid crowd index, so only a negative one means off the mesh.
    return run_.value.slot >= 0;
}

}  // namespace eng
