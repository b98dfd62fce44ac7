/*
 * Runs a decorative car whose animator works only near the bike. start() sets the repeating
 * distance check going and asks by message for findparts, which fills `mopo` after a short wait;
 * checkifgo() measures against `mopo` and switches the animator. `ready2` ties the parts together:
 * while it is 0, both the check and the wheel spin do nothing.
 */
#include "game/world/animcar.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/world/car_parts.h"

namespace kaasu {

void animcar::start() {
    invokeRepeating("checkifgo", 2.0f, 3.0f);
    if (!animator) animator = gameObject().tryComponent<eng::Animator>();
    if (animator) {
        const std::string state(animator->currentState().name);
        // Restarts the current state at the set point, so cars with the same animation can begin
        // at different places.
        if (!state.empty()) animator->play(state, animationstartposition);
    }
    world().sendMessage(gameObject(), "findparts");
}

eng::Routine animcar::findparts() {
    co_await eng::wait(0.7f);
    mopo = findBike(world());
}

eng::Routine animcar::findparts2() {
    ready2 = 0;
    co_await eng::wait(1.7f);
    mopo = findBike(world());
    ready2 = 1;
}

void animcar::checkifgo() {
    if (ready2 != 1 || !gameObject().activeInHierarchy()) return;
    // When no distance can be measured, the bike is searched for again, ready for a later check.
    if (!distanceToBike(mopo, transform().position(), distancee)) world().sendMessage(gameObject(), "findparts");
    if (animator) animator->enabled = distancee < awakeWithin;
}

void animcar::fixedUpdate() {
    if (ready2 == 1) spinWheels(transform(), eng::Vec3(1, 0, 0), -5.0f);
}

void registeranimcar() {
    eng::Registry::instance()
        .component<animcar>("animcar")
        .field("animator", &animcar::animator)
        .field("animationstartposition", &animcar::animationstartposition)
        .field("mopo", &animcar::mopo)
        .field("ready2", &animcar::ready2)
        .field("distancee", &animcar::distancee)
        .operation("checkifgo", &animcar::checkifgo)
        .routine("findparts", &animcar::findparts)
        .routine("findparts2", &animcar::findparts2);
}

}  // namespace kaasu
