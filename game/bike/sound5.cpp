/*
 * Plays one named clip on the object's own AudioSource, on request.
 */
#include "game/bike/sound5.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"

namespace kaasu {

// Loop flag, pitch and volume stay as they are, and quick repeats overlap.
void sound5::soitafire() { gameObject().component<eng::AudioSource>().playOneShot(fire); }

void registersound5() {
    eng::Registry::instance().component<sound5>("sound5").field("fire", &sound5::fire).operation("soitafire",
                                                                                                 &sound5::soitafire);
}

}  // namespace kaasu
