/*
 * Thins out chimney smoke at random as its objects are created, drawing from the world's random
 * generator.
 */
#include "game/world/SchornsteinRauch.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace kaasu {

void SchornsteinRauch::awake() {
    if (world().isTemplateWorld()) return;   // the template itself keeps its smoke
    // With 8 itself excluded, 0 and 1 make up a quarter of the draws.
    if (world().random().range(0, 8) <= 1) world().destroy(gameObject());
}

void registerSchornsteinRauch() {
    eng::Registry::instance()
        .component<SchornsteinRauch>("SchornsteinRauch");
}

}  // namespace kaasu
