/*
 * Copies a police car to the spawn point on spawnnow and holds back further copies through
 * calculate. For a re-armable trigger fixedUpdate counts the cool-down and clears that flag; a
 * one-time trigger destroys itself in the same call instead. Each copy is also entered in
 * PoliceLog under its name.
 */
#include "game/world/policespawner.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/nav/nav_obstacle.h"
#include "game/world/car_parts.h"
#include "game/world/police_log.h"

namespace kaasu {

void policespawner::spawnnow() {
    // Repeated calls during the cool-down, or after a one-time trigger has been marked for
    // destruction, make no second car.
    if (calculate == 1 || gameObject().destroyPending()) return;
    eng::GameObject* source = objecttospawn.get();
    eng::Transform* spawnPoint = transform().tryChild(0);
    // This exit comes before calculate is set, so a failed call starts no cool-down and the next
    // one tries again.
    if (!source || !spawnPoint) {
        eng::logWarning("policespawner \"" + gameObject().name() + "\": no police car template or no spawn point");
        return;
    }
    const char* name = spawnonlyonetime == 1 ? "objecttospawn" : "objecttospawn2";
    placeCopy(world(), *source, spawnPoint->position(), name);
    world().system<PoliceLog>().spawned(name);
    calculate = 1;
    if (spawnonlyonetime == 1) {
        // Lowered by a half, which the whole-number field holds as 0.
        spawnonlyonetime = 0;
        world().destroy(gameObject());
        return;
    }
    // Only a re-armable trigger gets this far. A missing bike or obstacle is passed over, and the
    // car is spawned all the same.
    if (eng::GameObject* bike = world().tryFind("mopo"))
        if (auto* obstacle = bike->tryComponent<eng::NavObstacle>()) obstacle->enabled = false;
}

void policespawner::fixedUpdate() {
    if (calculate != 1) return;
    mytimer += 1.0f;
    // The test is strict: at a count of 3000 the trigger is still closed, and the next step brings
    // 3001 and opens it. The count goes back to 0 so that the next cool-down has its full length.
    if (mytimer > coolDownSteps) {
        mytimer = 0.0f;
        calculate = 0;
    }
}

void registerpolicespawner() {
    eng::Registry::instance()
        .component<policespawner>("policespawner")
        .field("objecttospawn", &policespawner::objecttospawn)
        .field("spawnonlyonetime", &policespawner::spawnonlyonetime)
        .field("calculate", &policespawner::calculate)
        .field("mytimer", &policespawner::mytimer)
        .operation("spawnnow", &policespawner::spawnnow)
        .operation("enablenow", &policespawner::enablenow);
}

}  // namespace kaasu
