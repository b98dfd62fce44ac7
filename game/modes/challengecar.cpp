/*
 * Adds lane speeds and stopping on contact to the shared lane car functions. Both the first start
 * and a stop end the same way: "findparts" sets `ready` back to 1 after its wait.
 */
#include "game/modes/challengecar.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/collision.h"
#include "engine/prefs/preferences.h"
#include "game/modes/challenge_cars.h"

namespace kaasu {

namespace {
constexpr float map8Slower = 0.2f;   // on map 8 every lane car is this much slower per step
}

void challengecar::start() {
    if (eng::Preferences::instance().getInt("maa") == 8) minus = map8Slower;
    challenge_cars::begin(*this);
}

void challengecar::fixedUpdate() {
    if (ready != 1) return;
    // The sum must stay negative for the car to move along -x: on map 8 lane 0 gives 0.2 - 0.7 =
    // -0.5, and the slowest lanes -0.2.
    challenge_cars::drive(*this, minus + laneStep(kaista));
    challenge_cars::turnWheels(gameObject());
}

void challengecar::onCollisionEnter(const eng::Collision& c) {
    // Contacts during a stop are ignored, so they do not start a second wait.
    if (ready != 1 || c.tag() == "Street" || !c.gameObject) return;
    const bool ahead = c.gameObject->transform().position().z > transform().position().z;
    // The bike stops the car from either side; other objects do so just when their z is greater.
    if (!ahead && c.gameObject->name() != "mopo") return;
    ready = 0;
    world().sendMessage(gameObject(), "findparts");
}

eng::Routine challengecar::findparts() { return challenge_cars::findBike(*this, mopo, ready); }

void challengecar::Updateposition() { challenge_cars::checkBike(*this, mopo, ready); }

void registerchallengecar() {
    eng::Registry::instance()
        .component<challengecar>("challengecar")
        .field("mopo", &challengecar::mopo)
        .field("ready", &challengecar::ready)
        .field("kaista", &challengecar::kaista)
        .field("minus", &challengecar::minus)
        .routine("findparts", &challengecar::findparts)
        .operation("Updateposition", &challengecar::Updateposition);
}

}  // namespace kaasu
