/*
 * Moves an oncoming lane car and reuses it around the bike. Each update measures the distance,
 * reports a close pass, recycles a car left behind and then drives it on. With no bike the car
 * stands still.
 */
#include "game/world/car.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/world/traffic_log.h"

namespace kaasu {

void car::start() {
    enterLog("car");
    world().sendMessage(gameObject(), "findparts");
}

void car::update() {
    eng::GameObject* b = bike();
    if (!b) return;
    const eng::Vec3 bikeAt = b->transform().position();
    distancetomopo = glm::distance(bikeAt, transform().position());
    // Without `sent`, each frame under the limit would send the message and log another pass.
    if (distancetomopo < closePass && sent == 0) {
        world().sendMessage(*b, "lahellanyt");
        sent = 1;
        world().system<TrafficLog>().closePass();
    }
    // With the bike at x 100, a car below 80 is recycled to 450.
    if (bikeAt.x > transform().position().x + passedBy) recycleTo(bikeAt.x + ahead);
    transform().translate(eng::Vec3(speed * world().time().deltaTime, 0.0f, 0.0f));
}

void registercar() {
    auto builder = eng::Registry::instance().component<car>("car");
    LaneCar::registerShared(builder);
}

}  // namespace kaasu
