/*
 * Drives a lane car along with the bike through the shared LaneCar steps and puts it back behind
 * the bike when it gets too far ahead.
 */
#include "game/world/car2.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace kaasu {

void car2::start() { startWithBike(mopo1, "car2"); }

void car2::fixedUpdate() {
    if (ready == 1) driveWithBike(mopo1);
}

void car2::Updateposition() {
    eng::GameObject* b = bike();
    if (!b) return;
    const float bikeX = b->transform().position().x;
    // A car at 200 with the bike at 149 is recycled to -201.
    if (bikeX < transform().position().x - 50.0f) recycleTo(bikeX - 350.0f);
}

void registercar2() {
    auto builder = eng::Registry::instance().component<car2>("car2");
    LaneCar::registerShared(builder);
    builder.field("mopo1", &car2::mopo1).operation("Updateposition", &car2::Updateposition);
}

}  // namespace kaasu
