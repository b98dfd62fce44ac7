/*
 * Turns a component's fields and play calls into commands on a mixer source, which is created on
 * first use and remembered with the serial of the backend that made it. Calls that only query,
 * stop or update go through liveSource() and do nothing without a live handle, while play and
 * one-shots go through ensureSource(). play() either starts the sound or, when its clip is still
 * being made, sets a flag that the per-frame syncToMixer() acts on later.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

// The handle, serial and sync state stay at their defaults: with a shared handle, stopping or
// destroying one copy would silence the other.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), volume(other.volume), pitch(other.pitch), loop(other.loop),
      playOnAwake(other.playOnAwake) {}

SourceId AudioSource::liveSource() const {
    // Never makes a backend: a source that never played has nothing to ask.
    const AudioBackend* backend = source_.valid() ? AudioBackend::tryCurrent() : nullptr;
    // A handle from another backend is treated as none, since its index could name an unrelated
    // source in the current mixer.
    if (!backend || backend->serial() != backend_) return {};
    return source_;
}

SourceId AudioSource::ensureSource() {
    if (const SourceId live = liveSource(); live.valid()) return live;
    AudioBackend& backend = AudioBackend::current();
    source_ = backend.mixer().createSource();
    backend_ = backend.serial();
    // The new source has no clip, and the empty name records that, so the next syncClip() hands
    // over any named clip.
    syncedClip_.clear();
    backend.mixer().setClip(source_, nullptr);
    return source_;
}

ClipRef AudioSource::resolve(std::string_view name) {
    if (name.empty()) return nullptr;
    ClipRef found = AudioBackend::current().clips().tryFind(name);
    if (!found && reportedMissing_ != name) {
        // A missing sound is worth one line, never a stopped operation.
        logWarning("AudioSource on \"" + gameObject().name() + "\": no clip \"" + std::string(name) + "\"");
        reportedMissing_ = std::string(name);
    }
    return found;
}

void AudioSource::syncClip(SourceId id) {
    if (syncedClip_ == clip) return;
    // Stored before the lookup, so a name that is not found is not searched for again every frame.
    syncedClip_ = clip;
    AudioBackend::current().mixer().setClip(id, resolve(clip));
}

void AudioSource::syncToMixer() {
    const SourceId id = liveSource();
    if (!id.valid()) return;
    if (waitingForClip_) {
        if (!AudioBackend::current().clips().isReady(clip)) return;
        play();
        return;
    }
    syncClip(id);
    AudioBackend::current().mixer().setParameters(id, volume, pitch, loop);
}

void AudioSource::play() {
    const SourceId id = ensureSource();
    ClipLibrary& clips = AudioBackend::current().clips();
    // Handing over an unfinished clip would block in the library until it is made, so only the
    // flag is set. An unknown name does not wait: it resolves to null with a warning, and the
    // mixer then has nothing to start.
    waitingForClip_ = !clip.empty() && clips.contains(clip) && !clips.isReady(clip);
    if (waitingForClip_) return;
    syncClip(id);
    Mixer& mixer = AudioBackend::current().mixer();
    mixer.setParameters(id, volume, pitch, loop);
    mixer.play(id);
}

void AudioSource::stop() {
    // Without this reset, a later syncToMixer() would start the sound once its clip became ready.
    waitingForClip_ = false;
    if (const SourceId id = liveSource(); id.valid()) AudioBackend::current().mixer().stop(id);
}

void AudioSource::playOneShot(std::string_view clipName, float volumeScale) {
    const ClipRef found = resolve(clipName);
    if (found) playOneShot(found, volumeScale);
}

void AudioSource::playOneShot(const ClipRef& clipRef, float volumeScale) {
    if (!clipRef) return;
    const SourceId id = ensureSource();
    Mixer& mixer = AudioBackend::current().mixer();
    // Brings the mixer up to date first, so a volume set earlier in this frame already applies to
    // the new one-shot.
    mixer.setParameters(id, volume, pitch, loop);
    mixer.playOneShot(id, clipRef, volumeScale);
}

bool AudioSource::isPlaying() const {
    const SourceId id = liveSource();
    return id.valid() && (waitingForClip_ || AudioBackend::current().mixer().isPlaying(id));
}

float AudioSource::time() const {
    const SourceId id = liveSource();
    return id.valid() ? AudioBackend::current().mixer().time(id) : 0.0f;
}

void AudioSource::setTime(float seconds) {
    if (const SourceId id = liveSource(); id.valid()) AudioBackend::current().mixer().setTime(id, seconds);
}

void AudioSource::awake() { world().system<AudioSystem>().add(*this); }

void AudioSource::onEnable() {
    if (playOnAwake && enabled && !clip.empty()) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
    if (AudioSystem* system = world().trySystem<AudioSystem>()) system->remove(*this);
    if (const SourceId id = liveSource(); id.valid()) AudioBackend::current().mixer().destroySource(id);
    source_ = {};
}

}  // namespace eng
