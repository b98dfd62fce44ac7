#pragma once
// The sound of the process: one mixer, the clip library and (when asked for) the SDL device.
// There is one per process because there is one sound card; worlds come and go around it, so
// a scene load never interrupts the clip library or the listener's volume.
//
// The app installs it at start (with or without a device); anything that needs sound before
// that gets a default one. Install only while no audio source is alive (start-up, a test's
// set-up): sources made by an earlier backend go quiet and make new ones on their next play.
#include "engine/audio/audio_device.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/mixer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

struct AudioBackendSettings {
    bool openDevice = true;       // false: no sound card (tests, headless rides); the world drives the mixer clock
    bool synthesizeClips = true;  // register the game's clips (each made when first played)
    bool music = true;            // ... and the music loops (made in the background)
    std::string clipCacheFolder;  // keeps made clips between runs (ClipCache); empty: none
    MixerSettings mixer;
    AudioDeviceSettings device;
};

class AudioBackend {
public:
    explicit AudioBackend(const AudioBackendSettings& settings = {});
    ~AudioBackend();  // the device closes before the mixer goes
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    Mixer& mixer() { return mixer_; }
    ClipLibrary& clips() { return clips_; }
    // True when an SDL device pulls the mix; false when the world must advance the mixer itself.
    bool hasDevice() const { return device_ && device_->isOpen(); }
    std::uint64_t serial() const { return serial_; }  // tells one installed backend from the next

    static AudioBackend& current();     // the installed one, or a default one made now
    static AudioBackend* tryCurrent();  // the installed one, or null: never makes one
    static AudioBackend& install(const AudioBackendSettings& settings);
    static void shutdown();  // closes it (before SDL_Quit); current() makes a new one if asked again

private:
    std::uint64_t serial_ = 0;
    ClipLibrary clips_;
    Mixer mixer_;
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace eng
