/*
 * Keeps the process's one sound backend in a function-local slot. install() replaces it,
 * shutdown() empties it, and current() fills an empty slot with a backend of default settings.
 * Each construction takes the next serial, then registers clips and opens the device as far as the
 * settings ask for them.
 */
#include "engine/audio/audio_backend.h"

#include "engine/audio/synthesizer.h"

namespace eng {
namespace {
std::unique_ptr<AudioBackend>& installed() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}
// Starts at 1, so the 0 an AudioSource begins with matches no backend.
std::uint64_t nextSerial = 1;
}  // namespace

AudioBackend::AudioBackend(const AudioBackendSettings& settings) : serial_(nextSerial++), mixer_(settings.mixer) {
    if (settings.synthesizeClips)
        synthesizeGameClips(clips_, SynthesizerSettings{.music = settings.music, .cacheFolder = settings.clipCacheFolder});
    if (settings.openDevice) device_ = std::make_unique<AudioDevice>(mixer_, settings.device);
}

AudioBackend::~AudioBackend() { device_.reset(); }

AudioBackend& AudioBackend::current() {
    if (!installed()) installed() = std::make_unique<AudioBackend>();
    return *installed();
}

AudioBackend* AudioBackend::tryCurrent() { return installed().get(); }

AudioBackend& AudioBackend::install(const AudioBackendSettings& settings) {
    installed().reset();  // the old device closes before the new one opens
    installed() = std::make_unique<AudioBackend>(settings);
    return *installed();
}

void AudioBackend::shutdown() { installed().reset(); }

}  // namespace eng
