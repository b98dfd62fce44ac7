/*
 * Mixes a fixed pool of voices into stereo, with sources as the handles that control them. A
 * source holds a clip and parameters; play() gives it one main voice, and each one-shot takes a
 * further voice with its own clip reference. The public calls lock one mutex, so game code and the
 * mixing thread see whole changes, while the private helpers expect the lock to be held already.
 * Time moves on through mix(), which produces sound, or advance(), which only moves positions;
 * both retire voices that reach the end of a clip that does not loop.
 */
#include "engine/audio/mixer.h"

#include "engine/audio/master_volume.h"
#include "engine/core/log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace eng {
namespace {
// NaN is the one value unequal to itself, and std::clamp would let it through, so it is caught
// first and becomes mute.
float sanitizeVolume(float volume) { return volume == volume ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }
// NaN falls back to normal speed. Pitch 0 is allowed and holds a voice at its position.
float sanitizePitch(float pitch) { return pitch == pitch ? std::clamp(pitch, 0.0f, 8.0f) : 1.0f; }
}  // namespace

Mixer::Mixer(const MixerSettings& settings) : settings_(settings) {
    // The lower limits matter later: the sample rate and the ramp length are both used as
    // divisors.
    settings_.sampleRate = std::max(1, settings_.sampleRate);
    settings_.voiceCount = std::max(1, settings_.voiceCount);
    settings_.gainRampFrames = std::max(1, settings_.gainRampFrames);
    voices_.resize(std::size_t(settings_.voiceCount));
}

// The caller must hold the mutex. The generation check rejects a handle to a destroyed source even
// after its slot has been reused. The pointer must not be kept past the lock, since createSource()
// can reallocate the vector.
Mixer::Source* Mixer::findSource(SourceId id) {
    if (!id.valid() || id.index >= sources_.size()) return nullptr;
    Source& source = sources_[id.index];
    return source.alive && source.generation == id.generation ? &source : nullptr;
}

const Mixer::Source* Mixer::findSource(SourceId id) const { return const_cast<Mixer*>(this)->findSource(id); }

SourceId Mixer::createSource() {
    const std::lock_guard lock(mutex_);
    std::uint32_t index = 0;
    if (!freeSources_.empty()) {
        index = freeSources_.back();
        freeSources_.pop_back();
    } else {
        index = std::uint32_t(sources_.size());
        sources_.emplace_back();
    }
    Source& source = sources_[index];
    // Kept across the reset: starting the count again could make old handles to this slot match
    // once more.
    const std::uint32_t generation = source.generation;
    source = Source{};
    source.generation = generation;
    source.alive = true;
    return SourceId{index, generation};
}

void Mixer::destroySource(SourceId id) {
    const std::lock_guard lock(mutex_);
    Source* source = findSource(id);
    if (!source) return;
    for (Voice& voice : voices_)
        if (voice.owner == id) voice = Voice{};
    source->clip.reset();
    source->alive = false;
    // Makes every outstanding handle to this slot stale. At the maximum the count wraps to 1, not
    // 0.
    source->generation = source->generation == UINT32_MAX ? 1 : source->generation + 1;
    freeSources_.push_back(id.index);
}

bool Mixer::exists(SourceId id) const {
    const std::lock_guard lock(mutex_);
    return findSource(id) != nullptr;
}

// Returns -1 when the source has no active main voice. There is at most one, because play() reuses
// it instead of claiming a second.
int Mixer::mainVoiceOf(SourceId id) const {
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].active && voices_[i].main && voices_[i].owner == id) return int(i);
    return -1;
}

// Clip samples to move per output frame: a 22050 Hz clip at pitch 2 into a 44100 Hz mix gives 2 *
// 22050 / 44100 = 1.
double Mixer::stepFor(const AudioClip& clip, float pitch) const {
    return double(pitch) * double(clip.sampleRate) / double(settings_.sampleRate);
}

void Mixer::setClip(SourceId id, ClipRef clip) {
    const std::lock_guard lock(mutex_);
    Source* source = findSource(id);
    if (!source || source->clip == clip) return;
    source->clip = std::move(clip);
    // The old clip's main voice ends here and the new clip waits for play(). One-shots carry on,
    // as they hold their own clips.
    if (const int main = mainVoiceOf(id); main >= 0) voices_[std::size_t(main)].active = false;
}

void Mixer::setVolume(SourceId id, float volume) {
    const std::lock_guard lock(mutex_);
    Source* source = findSource(id);
    if (!source) return;
    source->volume = sanitizeVolume(volume);
    // Only the wanted volume changes here; mixVoice() glides the audible gain towards it.
    for (Voice& voice : voices_)
        if (voice.owner == id) voice.volume = source->volume * voice.oneShotScale;
}

void Mixer::setPitch(SourceId id, float pitch) {
    const std::lock_guard lock(mutex_);
    Source* source = findSource(id);
    if (!source) return;
    source->pitch = sanitizePitch(pitch);
    for (Voice& voice : voices_)
        if (voice.owner == id && voice.clip) voice.step = stepFor(*voice.clip, source->pitch);
}

void Mixer::setLoop(SourceId id, bool loop) {
    const std::lock_guard lock(mutex_);
    Source* source = findSource(id);
    if (!source) return;
    source->loop = loop;
    if (const int main = mainVoiceOf(id); main >= 0) voices_[std::size_t(main)].loop = loop;
}

// Sets all three values under one lock, so no buffer is mixed with only some of them updated.
// Pitch and volume reach the one-shots too, but loop applies to the main voice alone.
void Mixer::setParameters(SourceId id, float volume, float pitch, bool loop) {
    const std::lock_guard lock(mutex_);
    Source* source = findSource(id);
    if (!source) return;
    source->volume = sanitizeVolume(volume);
    source->pitch = sanitizePitch(pitch);
    source->loop = loop;
    for (Voice& voice : voices_) {
        if (voice.owner != id) continue;
        voice.volume = source->volume * voice.oneShotScale;
        if (voice.clip) voice.step = stepFor(*voice.clip, source->pitch);
        if (voice.main) voice.loop = loop;
    }
}

// Picks the first idle voice, or else the one-shot with the lowest start order. Main voices are
// never taken, so the result is -1 when they fill the pool, and callers then drop the new sound.
int Mixer::claimVoice() {
    int oldest = -1;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        const Voice& voice = voices_[i];
        if (!voice.active) return int(i);
        if (!voice.main && (oldest < 0 || voice.startOrder < voices_[std::size_t(oldest)].startOrder)) oldest = int(i);
    }
    // Every voice busy: the oldest one-shot gives way (it is the most likely to be fading out).
    if (!warnedFull_) {
        logWarning("audio: all " + std::to_string(voices_.size()) + " voices busy, stealing the oldest one-shot");
        warnedFull_ = true;
    }
    return oldest;
}

void Mixer::startVoice(int index, SourceId owner, ClipRef clip, float volume, float pitch, bool loop, bool main) {
    Voice& voice = voices_[std::size_t(index)];
    const float master = audioMasterVolume();
    voice = Voice{};
    // Must come before the move below, which leaves clip null.
    voice.step = stepFor(*clip, pitch);
    voice.clip = std::move(clip);
    voice.volume = volume;
    voice.gain = volume * master;  // no glide in: the clip's own start decides the attack
    // With target and gain equal, the first buffer starts no ramp unless the volume has changed in
    // between.
    voice.rampTarget = voice.gain;
    voice.startOrder = nextStartOrder_++;
    voice.owner = owner;
    voice.active = true;
    voice.main = main;
    voice.loop = loop;
}

void Mixer::play(SourceId id) {
    const std::lock_guard lock(mutex_);
    Source* source = findSource(id);
    // Empty clips are refused here and in playOneShot() because mixing reads samples[0] and wraps
    // by the clip length, which must not be zero.
    if (!source || !source->clip || source->clip->samples.empty()) return;
    // Reusing the active main voice makes a repeated play() restart the sound instead of layering
    // it.
    int index = mainVoiceOf(id);
    if (index < 0) index = claimVoice();
    if (index < 0) return;
    startVoice(index, id, source->clip, source->volume, source->pitch, source->loop, true);
}

void Mixer::stop(SourceId id) {
    const std::lock_guard lock(mutex_);
    if (!findSource(id)) return;
    for (Voice& voice : voices_)
        if (voice.owner == id) voice.active = false;
}

void Mixer::playOneShot(SourceId id, ClipRef clip, float volumeScale) {
    const std::lock_guard lock(mutex_);
    Source* source = findSource(id);
    if (!source || !clip || clip->samples.empty()) return;
    const int index = claimVoice();
    if (index < 0) return;
    // There is no upper limit, so a scale above 1 makes a one-shot louder than its source;
    // negative values and NaN give silence.
    const float scale = volumeScale == volumeScale ? std::max(0.0f, volumeScale) : 0.0f;
    startVoice(index, id, std::move(clip), source->volume * scale, source->pitch, false, false);
    // Set after startVoice(), which resets the slot. Later volume changes multiply by it: at scale
    // 0.5, raising the source from 0.5 to 1 takes the voice from 0.25 to 0.5.
    voices_[std::size_t(index)].oneShotScale = scale;
}

bool Mixer::isPlaying(SourceId id) const {
    const std::lock_guard lock(mutex_);
    if (!findSource(id)) return false;
    for (const Voice& voice : voices_)
        if (voice.active && voice.owner == id) return true;
    return false;
}

float Mixer::time(SourceId id) const {
    const std::lock_guard lock(mutex_);
    if (!findSource(id)) return 0.0f;
    const int main = mainVoiceOf(id);
    if (main < 0) return 0.0f;
    const Voice& voice = voices_[std::size_t(main)];
    // Position counts clip samples, so the clip's own rate converts it, whatever the pitch or
    // output rate.
    return float(voice.position / double(voice.clip->sampleRate));
}

void Mixer::setTime(SourceId id, float seconds) {
    const std::lock_guard lock(mutex_);
    if (!findSource(id)) return;
    const int main = mainVoiceOf(id);
    if (main < 0) return;
    Voice& voice = voices_[std::size_t(main)];
    const double length = double(voice.clip->samples.size());
    // Stops at the last sample so the position stays a valid index: 2 s into a 44100-sample clip
    // at 44100 Hz gives 44099. Negative times and NaN become 0.
    voice.position = std::clamp(double(std::max(0.0f, seconds)) * voice.clip->sampleRate, 0.0, length - 1.0);
}

void Mixer::stopAll() {
    const std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) voice.active = false;
}

int Mixer::playingVoiceCount() const {
    const std::lock_guard lock(mutex_);
    return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void Mixer::mix(float* stereoOut, int frames) {
    if (frames <= 0) return;
    // Voices add to the buffer, so it must start at zero; with nothing playing this is the silence
    // delivered.
    std::memset(stereoOut, 0, sizeof(float) * 2 * std::size_t(frames));
    const float master = audioMasterVolume();
    const std::lock_guard lock(mutex_);
    for (Voice& voice : voices_)
        if (voice.active) mixVoice(voice, stereoOut, frames, master);
}

void Mixer::advance(int frames) {
    if (frames <= 0) return;
    const float master = audioMasterVolume();
    const std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        if (!voice.active) continue;
        const double end = double(voice.clip->samples.size());
        // Looping example: at step 1, a 44100-sample clip at position 44000 moved by 735 frames
        // reaches 44735 and wraps to 635.
        double position = voice.position + voice.step * double(frames);
        if (position >= end) {
            if (!voice.loop) {
                voice.active = false;
                continue;
            }
            position = std::fmod(position, end);
        }
        voice.position = position;
        // Nothing is heard here, so the gain jumps straight to its target and any unfinished ramp
        // is dropped.
        voice.gain = voice.rampTarget = voice.volume * master;
        voice.rampLeft = 0;
    }
}

void Mixer::mixVoice(Voice& voice, float* out, int frames, float master) {
    const float* samples = voice.clip->samples.data();
    const std::size_t length = voice.clip->samples.size();
    const double end = double(length);

    const float target = voice.volume * master;
    // Compared with the ramp's target, not the current gain; otherwise a ramp spanning several
    // buffers would restart in each one. A new target in mid-ramp starts from the gain reached so
    // far.
    if (target != voice.rampTarget) {
        voice.rampTarget = target;
        voice.rampLeft = settings_.gainRampFrames;
        // With 100 ramp frames, going from 1 to 0.5 adds -0.005 per frame.
        voice.rampStep = (target - voice.gain) / float(voice.rampLeft);
    }

    double position = voice.position;
    float gain = voice.gain;
    for (int frame = 0; frame < frames; ++frame) {
        // Linear interpolation between neighbouring samples; past the last sample comes the
        // first one when looping (a seamless wrap), silence otherwise.
        const std::size_t index = std::size_t(position);
        // At position 10.25, samples of 0.4 at index 10 and 0.8 at 11 give 0.4 + 0.4 * 0.25 = 0.5.
        const float fraction = float(position - double(index));
        const float a = samples[index];
        const float b = index + 1 < length ? samples[index + 1] : (voice.loop ? samples[0] : 0.0f);
        const float value = a + (b - a) * fraction;

        if (voice.rampLeft > 0) {
            // The last step assigns the target itself, so rounding errors from the additions do
            // not remain in the gain.
            gain = --voice.rampLeft == 0 ? voice.rampTarget : gain + voice.rampStep;
        }
        out[2 * frame] += value * gain;
        out[2 * frame + 1] += value * gain;

        position += voice.step;
        if (position >= end) {
            if (!voice.loop) {
                voice.active = false;
                break;
            }
            // A step can be longer than the whole clip, so one subtraction might not be enough: in
            // a 3-sample loop, position 2 plus step 8 gives 10, which wraps to 1. The index must
            // be below the length for the next read.
            position = std::fmod(position, end);
        }
    }
    // Written back so the next buffer continues exactly where this one ended.
    voice.position = position;
    voice.gain = gain;
}

}  // namespace eng
