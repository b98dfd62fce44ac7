/*
 * Shared driving, bike tracking and recycling for the lane cars. startWithBike reads the selected
 * bike, starts findparts and schedules Updateposition, which the derived class supplies. Once
 * findparts has set ready, bike hands out the reference, and recycleTo moves the car for a new
 * pass.
 */
#include "game/world/lane_car.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "game/world/car_parts.h"
#include "game/world/traffic_log.h"

namespace kaasu {

float laneStep(int bike) {
    // Bike 4 still gives -0.3, bike 5 gives -0.6 and bike 15 gives -0.8.
    if (bike <= 4) return -0.3f;
    if (bike <= 14) return -0.6f;
    return -0.8f;
}

void LaneCar::enterLog(const char* carClass) { logIndex = world().system<TrafficLog>().laneCar(carClass); }

void LaneCar::startWithBike(int& mopo1, const char* carClass) {
    enterLog(carClass);
    mopo1 = eng::Preferences::instance().getInt("mopo");
    world().sendMessage(gameObject(), "findparts");
    invokeRepeating("Updateposition", 1.0f, 1.0f);
}

void LaneCar::driveWithBike(int bike) {
    transform().translate(eng::Vec3(laneStep(bike), 0.0f, 0.0f));
    if (eng::Transform* body = transform().tryChild(0)) spinWheels(*body, eng::Vec3(1, 0, 0), -5.0f);
}

eng::Routine LaneCar::findparts() {
    co_await eng::wait(1.0f);
    mopo = findBike(world());
    ready = 1;
}

eng::GameObject* LaneCar::bike() {
    if (ready != 1) return nullptr;
    eng::GameObject* b = mopo.get();
    if (b && !b->destroyPending()) return b;
    // Cleared so that one search runs at a time: until findparts sets it again, further calls
    // return null at the top.
    ready = 0;
    world().sendMessage(gameObject(), "findparts");
    return nullptr;
}

void LaneCar::recycleTo(float x) {
    eng::Vec3 p = transform().position();
    p.x = x;
    transform().setPosition(p);
    sent = 0;
    ++recycled;
    world().system<TrafficLog>().laneCarRecycled(logIndex);
}

}  // namespace kaasu
