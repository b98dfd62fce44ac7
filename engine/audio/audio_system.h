#pragma once
// The audio of one world: once a frame (at render time, after the frame's game code) it hands
// every source's fields to the mixer and stops sources that were disabled. Without a sound
// device it also moves the mixer on by the frame's unscaled time, so sounds end on schedule
// and a headless run plays out the same way every time.
#include "engine/core/handle.h"
#include "engine/core/world_system.h"

#include <vector>

namespace eng {

class AudioBackend;
class AudioSource;

class AudioSystem : public WorldSystem {
public:
    explicit AudioSystem(World& world);

    AudioBackend& backend() const;  // the process's backend (AudioBackend::current())

    void add(AudioSource& source);
    void remove(const AudioSource& source);

    void render(World& world) override;
    void sceneCleared(World&) override;

private:
    std::vector<Ref<AudioSource>> sources_;
    double pendingFrames_ = 0.0;  // mixer frames owed to the clock, carried between frames
};

}  // namespace eng
