/*
 * Removes a road tile once the bike is far enough away. The start message runs a delayed lookup,
 * which stores the bike and then sets the flag that lets update measure distances.
 */
#include "game/modes/roadDestruction.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace kaasu {

namespace {
constexpr float setUpDelay = 1.0f;   // seconds
}

void roadDestruction::start() { world().sendMessage(gameObject(), "findparts"); }

eng::Routine roadDestruction::findparts() {
    co_await eng::wait(setUpDelay);
    // Of several objects named "mopo" the newest is the bike.
    playerDriver = world().tryFindLast("mopo");
    // Set even when no bike was found; update then stops at its null check and the tile stays.
    ready = 1;
}

void roadDestruction::update() {
    if (ready != 1) return;
    const eng::GameObject* bike = playerDriver.get();
    if (!bike) return;
    const float d = glm::distance(transform().position(), bike->transform().position());
    if (d > static_cast<float>(destroyInMeters)) world().destroy(gameObject());
}

void registerroadDestruction() {
    eng::Registry::instance()
        .component<roadDestruction>("roadDestruction")
        .field("destroyInMeters", &roadDestruction::destroyInMeters)
        .field("ready", &roadDestruction::ready)
        .routine("findparts", &roadDestruction::findparts);
}

}  // namespace kaasu
