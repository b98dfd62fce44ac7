// The SDL device end. Runs on SDL's dummy driver (SDL_AUDIODRIVER=dummy, set by the test
// runner): the callback runs, nothing is heard.
#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace eng {
namespace {

// Sets an environment variable for one test and restores it after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (hadOld_) setenv(name_.c_str(), old_.c_str(), 1);
        else unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::string old_;
    bool hadOld_ = false;
};

TEST(AudioDevice, DummyDriverPullsTheMixThroughTheCallback) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Mixer mixer;
    AudioDevice device(mixer);
    ASSERT_TRUE(device.isOpen());
    EXPECT_EQ(device.driverName(), "dummy");

    const SourceId source = mixer.createSource();
    mixer.setClip(source, makeClip("beep", std::vector<float>(2205, 0.5f)));
    mixer.play(source);
    // The callback consumes the clip; allow plenty of time on a loaded machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (mixer.isPlaying(source) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(mixer.isPlaying(source));
}

TEST(AudioDevice, WithoutAUsableDriverTheGameRunsSilently) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    LogCapture log;
    Mixer mixer;
    {
        AudioDevice device(mixer);
        EXPECT_FALSE(device.isOpen());
        EXPECT_TRUE(log.contains("running silently"));
    }
    // The mixer still works for whoever pulls on it.
    const SourceId source = mixer.createSource();
    mixer.setClip(source, makeClip("beep", std::vector<float>(10, 0.5f)));
    mixer.play(source);
    std::vector<float> out(20 * 2);
    mixer.mix(out.data(), 20);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FALSE(mixer.isPlaying(source));
}

}  // namespace
}  // namespace eng
