/*
 * Finds the palette, turns descriptions into shared materials through the render library and sets
 * them on a renderer's slots.
 */
#include "game/garage/palette_paint.h"

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "game/garage/paintcolors.h"

namespace kaasu {

const paintcolors& palette(eng::World& world) { return world.find("paintcolors").component<paintcolors>(); }

eng::MaterialRef paletteMaterial(eng::World& world, const eng::MaterialDesc& desc) {
    eng::RenderSystem* rs = world.trySystem<eng::RenderSystem>();
    return rs ? rs->library().material(desc) : nullptr;
}

void dress(eng::GameObject& object, std::initializer_list<eng::MaterialRef> slots) {
    auto* r = object.tryComponent<eng::MeshRenderer>();
    if (!r) return;
    int i = 0;
    for (const eng::MaterialRef& m : slots) {
        // A null material still uses up its slot number: with {null, m}, slot 0 keeps what it has
        // and m goes on slot 1.
        if (m) r->setSharedMaterial(m, i);
        ++i;
    }
}

}  // namespace kaasu
