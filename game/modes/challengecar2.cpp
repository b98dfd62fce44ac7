/*
 * Runs the shared lane car functions at one fixed step, with no collision handler of its own.
 * `ready` gates the drive alone, so the wheels already turn during the wait for the bike, and a
 * lost bike halts the car but not its wheels.
 */
#include "game/modes/challengecar2.h"

#include "engine/core/registry.h"
#include "game/modes/challenge_cars.h"

namespace kaasu {

void challengecar2::start() { challenge_cars::begin(*this); }

void challengecar2::fixedUpdate() {
    if (ready == 1) challenge_cars::drive(*this, stepLength);
    challenge_cars::turnWheels(gameObject());
}

eng::Routine challengecar2::findparts() { return challenge_cars::findBike(*this, mopo, ready); }

void challengecar2::Updateposition() { challenge_cars::checkBike(*this, mopo, ready); }

void registerchallengecar2() {
    eng::Registry::instance()
        .component<challengecar2>("challengecar2")
        .field("mopo", &challengecar2::mopo)
        .field("ready", &challengecar2::ready)
        .routine("findparts", &challengecar2::findparts)
        .operation("Updateposition", &challengecar2::Updateposition);
}

}  // namespace kaasu
