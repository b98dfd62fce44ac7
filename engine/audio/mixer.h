#pragma once
// The software mixer: a fixed pool of voices summed into an interleaved stereo float buffer.
// Sources are created by the mixer and own their voices: one main voice (play, stop, loop)
// and any number of overlapping one-shots. Stop, volume and pitch reach every voice of a
// source; a source is playing while any of its voices is.
//
// Threads: the game thread calls the source operations, the audio thread calls mix(). One
// mutex, held for at most one buffer, keeps them apart. mix() never allocates or frees:
// a finished voice keeps its clip reference until the game thread reuses the slot.
#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace eng {

struct MixerSettings {
    int sampleRate = audioSampleRate;  // Hz, output frames per second
    int voiceCount = 64;               // voices mixed at once, main voices and one-shots together
    int gainRampFrames = 64;           // frames over which a volume change glides (1.5 ms), so it does not click
};

// Names a source of one mixer. Generation-checked: once destroyed, every copy is inert.
struct SourceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no source

    bool valid() const { return generation != 0; }
    bool operator==(const SourceId&) const = default;
};

class Mixer {
public:
    explicit Mixer(const MixerSettings& settings = {});
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Sources. Operations on a destroyed or invalid id do nothing (queries read as stopped).
    SourceId createSource();
    void destroySource(SourceId source);  // silences its voices at once
    bool exists(SourceId source) const;

    void setClip(SourceId source, ClipRef clip);  // a different clip stops the main voice
    void setVolume(SourceId source, float volume);  // 0 to 1; reaches the one-shots too
    void setPitch(SourceId source, float pitch);    // playback rate: 2 plays an octave up in half the time
    void setLoop(SourceId source, bool loop);       // the main voice wraps to its start instead of ending
    // All three at once, under one lock: the per-frame sync of a source's fields.
    void setParameters(SourceId source, float volume, float pitch, bool loop);

    void play(SourceId source);  // (re)starts the main voice at the start of the source's clip
    void stop(SourceId source);  // the main voice and every one-shot
    // Plays a clip once on top of whatever the source plays, at the source's volume times volumeScale.
    void playOneShot(SourceId source, ClipRef clip, float volumeScale = 1.0f);
    bool isPlaying(SourceId source) const;  // any voice of the source, one-shots included
    float time(SourceId source) const;      // seconds into the main voice's clip, 0 when stopped
    void setTime(SourceId source, float seconds);

    void stopAll();
    int playingVoiceCount() const;
    int sampleRate() const { return settings_.sampleRate; }

    // Audio thread (or a test): writes frames stereo frames (2 * frames floats, left then right).
    // The sum is not clipped here; the device clamps what it sends out.
    void mix(float* stereoOut, int frames);
    // Moves every voice on by frames without producing sound: the clock of a run without a
    // device, so sounds still end on time (and the same way every run).
    void advance(int frames);

private:
    struct Voice {
        ClipRef clip;               // kept after the voice ends; released on the game thread
        double position = 0.0;      // in clip samples
        double step = 1.0;          // clip samples per output frame: pitch times the rate ratio
        float volume = 1.0f;        // source volume times the one-shot scale
        float gain = 0.0f;          // the gain in use, gliding towards volume * master
        float rampTarget = 0.0f;
        float rampStep = 0.0f;
        int rampLeft = 0;
        float oneShotScale = 1.0f;
        std::uint64_t startOrder = 0;  // for stealing the oldest one-shot when the pool is full
        SourceId owner;
        bool active = false;
        bool main = false;
        bool loop = false;
    };
    struct Source {
        ClipRef clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        std::uint32_t generation = 1;
        bool alive = false;
    };

    Source* findSource(SourceId id);
    const Source* findSource(SourceId id) const;
    int mainVoiceOf(SourceId id) const;
    int claimVoice();
    void startVoice(int index, SourceId owner, ClipRef clip, float volume, float pitch, bool loop, bool main);
    double stepFor(const AudioClip& clip, float pitch) const;
    void mixVoice(Voice& voice, float* stereoOut, int frames, float master);

    MixerSettings settings_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<Source> sources_;
    std::vector<std::uint32_t> freeSources_;
    std::uint64_t nextStartOrder_ = 1;
    bool warnedFull_ = false;
};

}  // namespace eng
