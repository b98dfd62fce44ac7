#pragma once
// The listener's master volume: one process-wide value, so it outlives scene loads (the
// sources of a scene come and go, the player's mute setting stays). Every mixer reads it
// once per buffer; writing it from the game thread while the audio thread mixes is safe.

namespace eng {

float audioMasterVolume();                    // 0 (mute) to 1, default 1
void setAudioMasterVolume(float volume);      // clamped to [0, 1]

}  // namespace eng
