#pragma once
// The audio of one world: once a frame (at render time, after the frame's game code) it hands
// every source's fields to the mixer and stops sources that were disabled. Without a sound
// device it also moves the mixer on by the frame's unscaled time, so sounds end on schedule
// and a headless run plays out the same way every time. A headless run can record: the mixer
// then mixes each frame's audio for real and the recorder appends it to a WAV file.
#include "engine/core/handle.h"
#include "engine/core/world_system.h"

#include <memory>
#include <vector>

namespace eng {

class AudioBackend;
class AudioSource;
class WavRecorder;

class AudioSystem : public WorldSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    AudioBackend& backend() const;  // the process's backend (AudioBackend::current())

    void add(AudioSource& source);
    void remove(const AudioSource& source);

    void render(World& world) override;
    void sceneCleared(World&) override;

    // Records what the mixer plays from the next frame on (null stops). Only without a sound
    // device: with one, the device pulls the mix and nothing is recorded.
    void record(std::unique_ptr<WavRecorder> recorder);
    WavRecorder* recorder() const { return recorder_.get(); }

private:
    std::vector<Ref<AudioSource>> sources_;
    double pendingFrames_ = 0.0;  // mixer frames owed to the clock, carried between frames
    std::unique_ptr<WavRecorder> recorder_;
    std::vector<float> mixBuffer_;  // one frame's stereo mix while recording
};

}  // namespace eng
