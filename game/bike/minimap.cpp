/*
 * Projects the world positions of bike and goal onto the map image. A call to check looks up the
 * objects, stores the converted coordinates in the fields and moves both markers from them;
 * separately, start launches a routine that raises ready after one second.
 */
#include "game/bike/minimap.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace kaasu {

using eng::Vec3;

// Sent by name, so the string has to match the routine name given in registerminimap.
void minimap::start() { world().sendMessage(gameObject(), "findparts2"); }

eng::Routine minimap::findparts2() {
    co_await eng::wait(1.0f);
    ready = 1;
}

void minimap::check() {
    eng::World& w = world();
    // The objects are looked up afresh on each check, so no reference to a bike outlives its
    // respawn. All four are expected to exist.
    eng::Transform& marker = w.find("mylocation").transform();
    eng::Transform& goalMarker = w.find("mylocation2").transform();
    const eng::Transform& bike = w.find("mopo").transform();
    const eng::Transform& goal = w.find("maali").transform();
    // The arrow turns with the bike's heading: a bike along world +z points left on the map.
    marker.setLocalEulerAngles(Vec3(0.0f, 0.0f, -90.0f - bike.localEulerAngles().y));
    minimapx = bike.position().x;
    minimapy = -bike.position().z;
    minimapx2 = goal.position().x;
    minimapy2 = -goal.position().z;
    // The axes swap here. With the default scale and offsets, a bike at x 50, z -200 stores 50 and
    // 200 and lands at (10, -5). multiplier must not be 0.
    marker.setLocalPosition(Vec3(minimapy / multiplier - plusminus, minimapx / multiplier - plusminus2, 0.0f));
    goalMarker.setLocalPosition(Vec3(minimapy2 / multiplier - plusminus, minimapx2 / multiplier - plusminus2, 0.0f));
}

void registerminimap() {
    eng::Registry::instance()
        .component<minimap>("minimap")
        .field("minimapx", &minimap::minimapx)
        .field("minimapy", &minimap::minimapy)
        .field("minimapx2", &minimap::minimapx2)
        .field("minimapy2", &minimap::minimapy2)
        .field("ready", &minimap::ready)
        .field("multiplier", &minimap::multiplier)
        .field("plusminus", &minimap::plusminus)
        .field("plusminus2", &minimap::plusminus2)
        .operation("check", &minimap::check)
        .routine("findparts2", &minimap::findparts2);
}

}  // namespace kaasu
