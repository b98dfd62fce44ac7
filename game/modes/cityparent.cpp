#include "game/modes/cityparent.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace kaasu {

namespace {
constexpr float firstCheck = 10.0f;   // seconds after an entry
constexpr float checkEvery = 5.0f;
constexpr float farAway = 1000.0f;    // metres
}  // namespace

void cityparent::activenow() {
    transform().child(0).gameObject().setActive(true);
    // One check at a time: entering again starts the wait afresh instead of adding a check.
    cancelInvoke("checkifgo");
    invokeRepeating("checkifgo", firstCheck, checkEvery);
}

void cityparent::checkifgo() {
    const eng::GameObject* bike = world().tryFind("mopo");
    if (!bike) return;
    if (glm::length(bike->transform().position() - transform().position()) > farAway)
        transform().child(0).gameObject().setActive(false);
}

void registercityparent() {
    eng::Registry::instance()
        .component<cityparent>("cityparent")
        .operation("activenow", &cityparent::activenow)
        .operation("checkifgo", &cityparent::checkifgo);
}

}  // namespace kaasu
