/*
 * Reads the steering preference once at start and, while that copy is 0, refreshes the tilt value
 * every frame for gyroPowerOf to hand out.
 */
#include "game/bike/gyro.h"

#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/prefs/preferences.h"

namespace kaasu {

void gyro::start() {
    tilting = eng::Preferences::instance().getInt("tilting");
    if (tilting == 0) eng::Input::instance().setGyroEnabled(true);
}

void gyro::update() {
    // With another steering choice gyropower is not written here and keeps its last value.
    if (tilting == 0) gyropower = eng::Input::instance().acceleration().x;
}

float gyroPowerOf(const eng::GameObject& camera) {
    const gyro* g = camera.tryComponent<gyro>();
    return g ? g->gyropower : 0.0f;
}

void registerGyro() {
    eng::Registry::instance().component<gyro>("gyro").field("tilting", &gyro::tilting).field("gyropower", &gyro::gyropower);
}

}  // namespace kaasu
