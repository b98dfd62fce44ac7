/*
 * Drives a lane car like car2 but recycles it the other way: once the bike is far past it, it
 * moves ahead of the bike.
 */
#include "game/world/car2b.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace kaasu {

void car2b::start() { startWithBike(mopo1, "car2b"); }

void car2b::fixedUpdate() {
    if (ready == 1) driveWithBike(mopo1);
}

void car2b::Updateposition() {
    eng::GameObject* b = bike();
    if (!b) return;
    const float bikeX = b->transform().position().x;
    // With the car at 100 and the bike at 151, the car is recycled to 501; at exactly 150 it
    // stays.
    if (bikeX > transform().position().x + 50.0f) recycleTo(bikeX + 350.0f);
}

void registercar2b() {
    auto builder = eng::Registry::instance().component<car2b>("car2b");
    LaneCar::registerShared(builder);
    builder.field("mopo1", &car2b::mopo1).operation("Updateposition", &car2b::Updateposition);
}

}  // namespace kaasu
