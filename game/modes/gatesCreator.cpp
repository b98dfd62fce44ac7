/*
 * Polls the driven distance each frame and, past the threshold, instantiates the gate template at
 * the last road tile's recorded position and end rotation.
 */
#include "game/modes/gatesCreator.h"

#include "engine/core/angles.h"
#include "engine/core/errors.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/modes/distanceCounter.h"
#include "game/modes/roadGenerate.h"

namespace kaasu {

namespace {
constexpr int gateDistance = 800;   // metres driven before the gates appear
}

void gatesCreator::update() {
    if (gatesAreEstablished) return;
    const auto& counter = gameObject().component<distanceCounter>();
    // The comparison lets exactly 800 wait; the gates need more than that.
    if (counter.passedDistance <= gateDistance) return;
    const auto& road = gameObject().component<roadGenerate>();
    const eng::GameObject* gate = finishGates.get();
    if (!gate) throw eng::MissingContent("no template finishGates");
    world().instantiate(*gate, road.lastRoadTilePosition, eng::eulerToQuat(road.lastRoadTileEndRotation));
    // Set only after the gates exist, so a missing template throws with the flag still false. Once
    // true, it ends each later update at the first line.
    gatesAreEstablished = true;
}

void registergatesCreator() {
    eng::Registry::instance()
        .component<gatesCreator>("gatesCreator")
        .field("finishGates", &gatesCreator::finishGates)
        .field("gatesAreEstablished", &gatesCreator::gatesAreEstablished);
}

}  // namespace kaasu
