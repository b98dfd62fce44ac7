/*
 * Keeps the listener volume, the label and the saved preference in step with one flag. start
 * restores a saved mute, and changevoice flips the flag and stores it for the next start.
 */
#include "game/bike/mutesound.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/prefs/preferences.h"
#include "game/common/engine_bits.h"

namespace kaasu {

// Relies on child 0 being the text object, so the order of the children matters.
void mutesound::show(const char* text) const { setText(transform().child(0).gameObject(), text); }

void mutesound::start() {
    if (eng::Preferences::instance().getInt("ismuted") != 1) return;
    muteison = 1;
    eng::AudioListener::setVolume(0.0f);
    show("Mute: On");
}

void mutesound::changevoice() {
    if (muteison != 0) {
        muteison = 0;
        eng::AudioListener::setVolume(1.0f);
        show("Mute: Off");
    } else {
        muteison = 1;
        eng::AudioListener::setVolume(0.0f);
        show("Mute: On");
    }
    // Saved after the branch, so the preference holds the new state in both directions.
    eng::Preferences::instance().setInt("ismuted", muteison);
}

void registermutesound() {
    eng::Registry::instance()
        .component<mutesound>("mutesound")
        .field("muteison", &mutesound::muteison)
        .operation("changevoice", &mutesound::changevoice);
}

}  // namespace kaasu
