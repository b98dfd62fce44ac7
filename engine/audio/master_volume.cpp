#include "engine/audio/master_volume.h"

#include <algorithm>
#include <atomic>

namespace eng {
namespace {
std::atomic<float> masterVolume{1.0f};
}  // namespace

float audioMasterVolume() { return masterVolume.load(std::memory_order_relaxed); }

void setAudioMasterVolume(float volume) {
    // NaN would silence nothing and poison the mix: treat it as mute.
    const float clamped = volume == volume ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    masterVolume.store(clamped, std::memory_order_relaxed);
}

}  // namespace eng
