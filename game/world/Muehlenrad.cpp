/*
 * Adds up an angle by frame time and writes it as the whole local rotation, so the local x and y
 * angles are held at 0.
 */
#include "game/world/Muehlenrad.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace kaasu {

void Muehlenrad::start() { zrot = 0.0f; }

void Muehlenrad::update() {
    zrot += 50.0f * world().time().deltaTime;
    transform().setLocalEulerAngles(eng::Vec3(0.0f, 0.0f, zrot));
}

void registerMuehlenrad() {
    eng::Registry::instance()
        .component<Muehlenrad>("Muehlenrad")
        .field("zrot", &Muehlenrad::zrot);
}

}  // namespace kaasu
