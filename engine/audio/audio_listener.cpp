/*
 * Forwards the static volume calls to the process-wide master volume, keeping no state.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/master_volume.h"

namespace eng {

float AudioListener::volume() { return audioMasterVolume(); }
void AudioListener::setVolume(float volume) { setAudioMasterVolume(volume); }

}  // namespace eng
