/*
 * Sets the playback speed of a wind turbine's clip once at start; an object without a clip player
 * is left as it is.
 */
#include "game/world/animhiastaja.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/anim/clip_player.h"

namespace kaasu {

void animhiastaja::start() {
    if (auto* clips = gameObject().tryComponent<eng::ClipPlayer>()) clips->setSpeed("Anim_WindTurbine_Play", 0.2f);
}

void registeranimhiastaja() {
    eng::Registry::instance()
        .component<animhiastaja>("animhiastaja");
}

}  // namespace kaasu
