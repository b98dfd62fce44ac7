/*
 * Counts physics steps and destroys its own object once the count passes lifeSteps, unless a
 * destroy is already pending.
 */
#include "game/world/explosion.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace kaasu {

void explosion::fixedUpdate() {
    mytimer += 1.0f;
    if (mytimer > lifeSteps && !gameObject().destroyPending()) world().destroy(gameObject());
}

void registerexplosion() { eng::Registry::instance().component<explosion>("explosion").field("mytimer", &explosion::mytimer); }

}  // namespace kaasu
