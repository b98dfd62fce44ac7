#pragma once
// A sound emitter on a scene object. Content sets the fields; game code sets them at any
// time and the audio system hands them to the mixer once a frame (play, stop and one-shots
// act at once). Stop and volume reach the one-shots too; isPlaying counts them.
// A clip still being made (the music, at start) is waited for without blocking: the source
// counts as playing and starts at the first frame after the clip is ready.
// Disabling the component or deactivating its object stops it; with playOnAwake it starts
// playing whenever it becomes enabled and active. Sounds are not positional: every source is
// heard at its own volume wherever it is.
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/component.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);  // a copy gets its own voices, none playing

    std::string clip;         // clip name in the clip library ("" for none)
    float volume = 1.0f;      // 0 to 1
    float pitch = 1.0f;       // playback rate: 2 plays an octave higher in half the time
    bool loop = false;        // the main clip repeats until stopped
    bool playOnAwake = true;  // plays the clip when the source becomes enabled and active

    void play();   // (re)starts the clip from its beginning
    void stop();   // the clip and every one-shot
    // Plays a clip once on top of anything playing (overlapping repeats), at volume * volumeScale.
    void playOneShot(std::string_view clipName, float volumeScale = 1.0f);
    void playOneShot(const ClipRef& clipRef, float volumeScale = 1.0f);
    bool isPlaying() const;
    float time() const;  // seconds into the clip
    void setTime(float seconds);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // The audio system's once-a-frame hand-over of the fields.
    void syncToMixer();

private:
    void playOneShotNamed(const std::string& clipName) { playOneShot(clipName, 1.0f); }
    friend void registerAudioTypes();
    SourceId ensureSource();     // makes the mixer source on first use
    SourceId liveSource() const; // the mixer source when it belongs to the installed backend
    ClipRef resolve(std::string_view name);
    void syncClip(SourceId id);

    SourceId source_;
    std::uint64_t backend_ = 0;   // serial of the backend that made source_
    std::string syncedClip_;      // the clip name last given to the mixer
    std::string reportedMissing_; // the last missing clip name logged, so it is said once
    bool waitingForClip_ = false; // play() asked for a clip that is still being made
};

}  // namespace eng
