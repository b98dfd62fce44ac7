/*
 * Keeps the list of a world's audio sources and services it once per frame in render(). Each
 * source is stopped if disabled, then synchronized, and only after that does the mixer clock move,
 * so the frame's changes are in place for the audio it covers. With an open device the clock part
 * is skipped, because the device pulls the mix itself.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/wav_recorder.h"
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

namespace eng {

AudioSystem::AudioSystem(World&) {}
AudioSystem::~AudioSystem() = default;

void AudioSystem::record(std::unique_ptr<WavRecorder> recorder) { recorder_ = std::move(recorder); }

AudioBackend& AudioSystem::backend() const { return AudioBackend::current(); }

void AudioSystem::add(AudioSource& source) {
    for (const Ref<AudioSource>& s : sources_)
        if (s.get() == &source) return;
    sources_.emplace_back(&source);
}

void AudioSystem::remove(const AudioSource& source) {
    std::erase_if(sources_, [&](const Ref<AudioSource>& s) { return !s || s.get() == &source; });
}

void AudioSystem::render(World& world) {
    for (const Ref<AudioSource>& ref : sources_) {
        AudioSource* source = ref.get();
        if (!source) continue;
        // A source switched off by its enabled flag stops, as one on an inactive object does.
        if (!source->isActiveAndEnabled() && source->isPlaying()) source->stop();
        // Must follow the stop above, which clears a pending wait that this call could otherwise
        // turn into playback on a disabled source.
        source->syncToMixer();
    }

    AudioBackend& audio = backend();
    if (!audio.hasDevice()) {
        // The fraction is carried over so the clock does not drift: 1/144 s at 44100 Hz is 306.25
        // frames, so 306 are played and 0.25 stays owed.
        pendingFrames_ += double(world.time().unscaledDeltaTime) * double(audio.mixer().sampleRate());
        const double whole = std::floor(pendingFrames_);
        if (whole >= 1.0) {
            if (recorder_) {
                mixBuffer_.resize(std::size_t(whole) * 2);
                audio.mixer().mix(mixBuffer_.data(), int(whole));
                recorder_->append(mixBuffer_.data(), int(whole));
            } else {
                audio.mixer().advance(int(whole));
            }
            pendingFrames_ -= whole;
        }
    }
}

void AudioSystem::sceneCleared(World&) {
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
}

}  // namespace eng
