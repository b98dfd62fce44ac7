/*
 * Lists the obstacle with the NavSystem from awake to onDestroy; the system keeps a bare pointer,
 * so without the removal it would dangle.
 */
#include "engine/nav/nav_obstacle.h"

#include "engine/core/world.h"
#include "engine/nav/nav_system.h"

namespace eng {

NavObstacle::NavObstacle(const NavObstacle& other)
    : Component(other), radius(other.radius), height(other.height), center(other.center) {}

void NavObstacle::awake() { world().system<NavSystem>().addObstacle(*this); }

void NavObstacle::onDestroy() {
    if (NavSystem* s = world().trySystem<NavSystem>()) s->removeObstacle(*this);
}

}  // namespace eng
