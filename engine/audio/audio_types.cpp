/*
 * Publishes the two audio components to the registry under the names that content and by-name
 * calls use, binding each AudioSource name to a member.
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"

namespace eng {

void registerAudioTypes() {
    // playOneShot is overloaded, so its operation is bound to the private wrapper with a single
    // signature, reachable because this function is a friend.
    Registry::instance()
        .component<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .operation("play", &AudioSource::play)
        .operation("stop", &AudioSource::stop)
        .operation("playOneShot", &AudioSource::playOneShotNamed);
    Registry::instance().component<AudioListener>("AudioListener");
}

}  // namespace eng
