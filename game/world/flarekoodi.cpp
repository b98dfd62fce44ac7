/*
 * Counts physics steps and, past 20, flips paalla, copies it to the mesh's enabled flag and
 * restarts the count.
 */
#include "game/world/flarekoodi.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace kaasu {

void flarekoodi::fixedUpdate() {
    mytime += 1.0f;
    if (mytime <= 20.0f) return;
    // Any value other than 1 becomes 1, so the result is 0 or 1 whatever was loaded.
    paalla = paalla == 1.0f ? 0.0f : 1.0f;
    if (auto* mesh = gameObject().tryComponent<eng::MeshRenderer>()) mesh->enabled = paalla == 1.0f;
    mytime = 0.0f;
}

void registerflarekoodi() {
    eng::Registry::instance()
        .component<flarekoodi>("flarekoodi")
        .field("mytime", &flarekoodi::mytime)
        .field("paalla", &flarekoodi::paalla);
}

}  // namespace kaasu
