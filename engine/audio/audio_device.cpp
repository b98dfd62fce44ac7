/*
 * Opens an SDL playback device at the mixer's own sample rate and lets SDL pull audio from it. The
 * constructor can give up at either of two steps, and the members set by then tell the destructor
 * what to undo. Once the device is unpaused, the callback has the mixer fill SDL's buffer and then
 * limits the result.
 */
#include "engine/audio/audio_device.h"

#include "engine/audio/mixer.h"
#include "engine/core/log.h"

#include <SDL.h>

#include <algorithm>

namespace eng {

AudioDevice::AudioDevice(Mixer& mixer, const AudioDeviceSettings& settings) : mixer_(mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning(std::string("audio: no sound (") + SDL_GetError() + "), running silently");
        return;
    }
    audioSubsystem_ = true;

    SDL_AudioSpec wanted{};
    wanted.freq = mixer.sampleRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = Uint16(std::clamp(settings.bufferFrames, 64, 8192));
    wanted.callback = &AudioDevice::callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware wants, the callback always
    // sees 44100 Hz stereo float.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        logWarning(std::string("audio: cannot open a sound device (") + SDL_GetError() + "), running silently");
        return;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    // SDL opens a device paused, so no callback runs before this call.
    SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::callback(void* user, std::uint8_t* stream, int bytes) {
    auto* self = static_cast<AudioDevice*>(user);
    auto* out = reinterpret_cast<float*>(stream);
    // A stereo frame is two floats, so 8192 bytes are 1024 frames.
    const int frames = bytes / int(2 * sizeof(float));
    self->mixer_.mix(out, frames);
    // Voices are summed, so the mix can leave [-1, 1].
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace eng
