/*
 * Freezes the world's time scale on creation and releases it on closing, tying the pause to the
 * panel.
 */
#include "game/bike/stuntbuttonnewclosee.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace kaasu {

void stuntbuttonnewclosee::awake() { world().time().timeScale = 0.0f; }

void stuntbuttonnewclosee::closemeee() {
    // Sets normal speed outright; the scale from before the panel is not remembered.
    world().time().timeScale = 1.0f;
    eng::AudioListener::setVolume(1.0f);
    world().destroy(gameObject());   // gone at the end of the frame
}

void registerstuntbuttonnewclosee() {
    eng::Registry::instance()
        .component<stuntbuttonnewclosee>("stuntbuttonnewclosee")
        .operation("closemeee", &stuntbuttonnewclosee::closemeee);
}

}  // namespace kaasu
