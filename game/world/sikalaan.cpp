/*
 * Places a pig herd once, on the first `hitnow`, and reports it to `WorldLog`. The scene must
 * supply "Canvas", "pigplace" and the template.
 */
#include "game/world/sikalaan.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/world/world_log.h"

namespace kaasu {

void sikalaan::hitnow() {
    if (hitted != 0) return;
    // Set before the lookups, so a call that throws below still counts as the first.
    hitted = 1;
    eng::World& w = world();
    const eng::Transform& canvas = w.find("Canvas").transform();
    const eng::Vec3 at = w.find("pigplace").transform().position();
    if (!pigsss) throw eng::MissingContent("no pig herd template");
    eng::GameObject& herd = w.instantiate(*pigsss, canvas.position(), canvas.rotation());
    // Only the position is replaced; the herd keeps the canvas's rotation.
    herd.transform().setPosition(at);
    herd.setName("pigs");
    w.system<WorldLog>().herdPlaced();
}

void registersikalaan() {
    eng::Registry::instance()
        .component<sikalaan>("sikalaan")
        .field("hitted", &sikalaan::hitted)
        .field("pigsss", &sikalaan::pigsss)
        .operation("hitnow", &sikalaan::hitnow);
}

}  // namespace kaasu
