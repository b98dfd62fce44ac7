/*
 * Opening the panel stores the current master volume and stops the clock; closing restores both at
 * once. Because the destroy is deferred, onDestroy runs after closemeee and sets the same stored
 * volume again, which changes nothing.
 */
#include "game/bike/stuntbuttonnewclosee.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace kaasu {

void stuntbuttonnewclosee::awake() {
    volumeBefore = eng::AudioListener::volume();
    world().time().timeScale = 0.0f;
}

void stuntbuttonnewclosee::onDestroy() { eng::AudioListener::setVolume(volumeBefore); }

void stuntbuttonnewclosee::closemeee() {
    world().time().timeScale = 1.0f;
    eng::AudioListener::setVolume(volumeBefore);
    world().destroy(gameObject());   // gone at the end of the frame
}

void registerstuntbuttonnewclosee() {
    eng::Registry::instance()
        .component<stuntbuttonnewclosee>("stuntbuttonnewclosee")
        .operation("closemeee", &stuntbuttonnewclosee::closemeee);
}

}  // namespace kaasu
