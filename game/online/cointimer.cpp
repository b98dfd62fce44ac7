/*
 * Counts physics steps after startt and then switches off two coin showers, the first child of
 * each named object.
 */
#include "game/online/cointimer.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace kaasu {

namespace {

constexpr float showerSteps = 200.0f;   // the showers stop in the step that passes this

void switchOffShower(eng::World& world, const char* name) {
    world.find(name).transform().child(0).gameObject().setActive(false);
}

}  // namespace

void cointimer::startt() {
    // A call while the count is running begins it again from 0.
    playing = 1;
    timer = 0.0f;
}

void cointimer::fixedUpdate() {
    if (playing != 1) return;
    timer += 1.0f;
    // The count is compared after the increment, so 200 steps pass and the 201st switches off.
    if (timer <= showerSteps) return;
    playing = 0;
    timer = 0.0f;
    switchOffShower(world(), "iapcamera2");
    switchOffShower(world(), "coinefektiparent");
}

void registercointimer() {
    eng::Registry::instance()
        .component<cointimer>("cointimer")
        .field("playing", &cointimer::playing)
        .field("timer", &cointimer::timer)
        .operation("startt", &cointimer::startt);
}

}  // namespace kaasu
