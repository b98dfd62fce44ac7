#pragma once
// The ear of the scene. Its volume is the process-wide master volume (master_volume.h): it is
// not a field of one listener, so it outlives every scene load, and the game's mute setting
// writes it through here.
#include "engine/core/component.h"

namespace eng {

class AudioListener : public Component {
public:
    static float volume();                 // 0 to 1
    static void setVolume(float volume);   // clamped to [0, 1]
};

}  // namespace eng
