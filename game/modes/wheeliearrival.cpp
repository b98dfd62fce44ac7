/*
 * Passes the bike's contact with the beacon's volume on to the challenge on the same object, at
 * most once between two fixedUpdate calls.
 */
#include "game/modes/wheeliearrival.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/bike/BikeControl.h"
#include "game/modes/wheeliechallenge.h"

namespace kaasu {

namespace {
constexpr float onBackWheel = 1.0f;   // degrees of front-wheel lift that count as a wheelie
}

void wheeliearrival::fixedUpdate() { calledThisStep_ = false; }

void wheeliearrival::onTriggerEnter(const eng::Collider& other) { arrive(other); }
void wheeliearrival::onTriggerStay(const eng::Collider& other) { arrive(other); }

void wheeliearrival::arrive(const eng::Collider& other) {
    if (calledThisStep_) return;
    eng::GameObject& root = other.gameObject().transform().root().gameObject();
    if (root.name() != "mopo") return;
    auto* challenge = gameObject().tryComponent<wheeliechallenge>();
    if (!challenge) return;
    if (challenge->isgoal != 0) {
        // A bike without BikeControl has no lift to read, so it can start a run but not reach a
        // point.
        const auto* bike = root.tryComponent<BikeControl>();
        if (!bike || bike->Wheelie < onBackWheel) return;
    }
    // Set only for an arrival that counted, so a refused contact does not block a later one in the
    // same step.
    calledThisStep_ = true;
    challenge->hitnow();
}

void registerwheeliearrival() { eng::Registry::instance().component<wheeliearrival>("wheeliearrival"); }

}  // namespace kaasu
