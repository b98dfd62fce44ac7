#include "game/online/rewardd.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/online/eventtracker.h"

namespace kaasu {

void rewardd::click() {
    eng::GameObject* trackerObject = world().tryFind("eventtracker");
    eventtracker* tracker = trackerObject ? trackerObject->tryComponent<eventtracker>() : nullptr;
    // The popup must close whatever happens to the event: a scene without the tracker would
    // otherwise leave a button that can never be dismissed.
    if (tracker)
        tracker->avaatriplan();
    else
        eng::logWarning("rewardd: no \"eventtracker\" in the scene; the event is not sent");
    world().destroy(gameObject());
}

void rewardd::killme() { world().destroy(gameObject()); }

void registerrewardd() {
    eng::Registry::instance()
        .component<rewardd>("rewardd")
        .field("number", &rewardd::number)
        .operation("click", &rewardd::click)
        .operation("killme", &rewardd::killme);
}

}  // namespace kaasu
