#pragma once
// The sound card end of the mixer: an SDL audio device (44100 Hz, stereo float) whose
// callback runs Mixer::mix on SDL's audio thread. With SDL_AUDIODRIVER=dummy the callback
// runs and nothing is heard; with no usable driver or device the device stays closed, one
// line is logged and the game runs silently (the mixer still works, nobody pulls on it).
#include <cstdint>
#include <string>

namespace eng {

class Mixer;

struct AudioDeviceSettings {
    int bufferFrames = 1024;  // frames per callback: 23 ms at 44100 Hz, the latency of a sound
};

class AudioDevice {
public:
    // The mixer must outlive the device.
    explicit AudioDevice(Mixer& mixer, const AudioDeviceSettings& settings = {});
    ~AudioDevice();  // closes the device: no callback runs after this returns
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool isOpen() const { return device_ != 0; }
    const std::string& driverName() const { return driver_; }  // empty when closed

private:
    static void callback(void* user, std::uint8_t* stream, int bytes);

    Mixer& mixer_;
    std::uint32_t device_ = 0;  // SDL_AudioDeviceID, 0 when closed
    bool audioSubsystem_ = false;
    std::string driver_;
};

}  // namespace eng
