/*
 * Turns a trigger call into at most one new traffic car, then blocks itself until a step counter
 * runs out. spawnnow draws a template, copies it to the spawn point and hands way point and route
 * to the copy's normalcar component. fixedUpdate counts only while calculate is 1, then sets it
 * back to 0.
 */
#include "game/world/enemyspawner.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/world/car_parts.h"
#include "game/world/normalcar.h"
#include "game/world/traffic_log.h"

namespace kaasu {

void enemyspawner::spawnnow() {
    if (calculate == 1) return;
    const int draw = world().random().range(0, 3);
    if (draw == 2) return;
    eng::GameObject* source = (draw == 1 ? normalcar2 : normalcar).get();
    eng::Transform* spawnPoint = transform().tryChild(0);
    if (!source || !spawnPoint) {
        eng::logWarning("enemyspawner \"" + gameObject().name() + "\": no car template or no spawn point");
        return;
    }
    eng::GameObject& car = placeCopy(world(), *source, spawnPoint->position(), "normalcar");
    // Set after the copy is made, so a missing template or spawn point costs no cool-down.
    calculate = 1;
    world().system<TrafficLog>().carSpawned();
    // The car's own start runs after this, from the next frame: what is set here is what it reads.
    auto* driver = car.tryComponent<kaasu::normalcar>();
    if (!driver) return;
    driver->monesko = moneskonumero;
    if (tiet2 == 1) {
        // autoluku is needed besides teekaks: the car's start fills the route again from it and
        // would otherwise replace route b.
        driver->autoluku = 2;
        driver->teekaks();
    } else if (tiet2 == 2) {
        driver->autoluku = 3;
        driver->teekaks2();
    }
}

void enemyspawner::fixedUpdate() {
    if (calculate != 1) return;
    mytimer += 1.0f;
    // Strictly greater: counted from 0, the trigger is armed again in step 3001.
    if (mytimer > coolDownSteps) {
        mytimer = 0.0f;
        calculate = 0;
    }
}

void registerenemyspawner() {
    eng::Registry::instance()
        .component<enemyspawner>("enemyspawner")
        .field("normalcar", &enemyspawner::normalcar)
        .field("normalcar2", &enemyspawner::normalcar2)
        .field("moneskonumero", &enemyspawner::moneskonumero)
        .field("tiet2", &enemyspawner::tiet2)
        .field("calculate", &enemyspawner::calculate)
        .field("mytimer", &enemyspawner::mytimer)
        .operation("spawnnow", &enemyspawner::spawnnow)
        .operation("enablenow", &enemyspawner::enablenow);
}

}  // namespace kaasu
