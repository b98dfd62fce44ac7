// Recording the mix: a headless world's audio lands in a 16-bit stereo WAV whose header is right
// after every frame, samples clamped as a sound card would.
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_types.h"
#include "engine/audio/master_volume.h"
#include "engine/audio/wav_recorder.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <unistd.h>

namespace eng {
namespace {

// The header fields and samples as they stand in the file. A file too short for a header leaves
// everything zero or empty, so the checks on it fail cleanly.
struct Wav {
    std::uint32_t riffSize = 0, fmtSize = 0, sampleRate = 0, byteRate = 0, dataSize = 0;
    std::uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    std::string riff, wave, fmt, data;
    std::vector<std::int16_t> samples;
};

// Reads the whole file and takes the fields from fixed offsets, which holds only for a plain
// 44-byte header with the data chunk directly after the format chunk.
Wav readWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav w;
    if (b.size() < 44) return w;
    // Puts the bytes together in little-endian order whatever the host's own order: 44 AC 00 00 in
    // hex gives 0xAC44, which is 44100. The top byte is made unsigned before the shift, since a
    // value of 128 or more would overflow a signed int.
    auto u32 = [&](std::size_t i) { return std::uint32_t(b[i] | b[i + 1] << 8 | b[i + 2] << 16 | std::uint32_t(b[i + 3]) << 24); };
    auto u16 = [&](std::size_t i) { return std::uint16_t(b[i] | b[i + 1] << 8); };
    auto tag = [&](std::size_t i) { return std::string(b.begin() + long(i), b.begin() + long(i) + 4); };
    w.riff = tag(0), w.riffSize = u32(4), w.wave = tag(8), w.fmt = tag(12), w.fmtSize = u32(16);
    w.format = u16(20), w.channels = u16(22), w.sampleRate = u32(24), w.byteRate = u32(28);
    w.blockAlign = u16(32), w.bits = u16(34), w.data = tag(36), w.dataSize = u32(40);
    // Runs to the real end of the file and not to dataSize, so a test can hold the header's claim
    // against what is actually there.
    for (std::size_t i = 44; i + 1 < b.size(); i += 2) w.samples.push_back(std::int16_t(u16(i)));
    return w;
}

class WavRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAudioTypes();
        setAudioMasterVolume(1.0f);
        // The process id keeps test runs going on at the same time out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("kaasu-wav-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        AudioBackend::shutdown();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(WavRecorderTest, HeadlessWorldRecordsWhatItPlays) {
    AudioBackendSettings settings;
    settings.openDevice = false;
    settings.synthesizeClips = false;
    AudioBackend::install(settings).clips().add("beep", std::vector<float>(4410, 0.5f));  // 0.1 s
    std::string error;
    auto recorder = WavRecorder::create((dir / "mix.wav").string(), audioSampleRate, error);
    ASSERT_TRUE(recorder) << error;
    {
        World world;
        // The audio system takes over the recorder, and the local pointer is empty from here on.
        world.system<AudioSystem>().record(std::move(recorder));
        GameObject& o = world.createObject("speaker");
        AudioSource& s = o.addComponent<AudioSource>();
        s.playOnAwake = false;
        s.clip = "beep";
        s.play();
        for (int i = 0; i < 12; ++i) world.frame(Time::headlessFrame);  // 0.2 s
        EXPECT_FALSE(s.isPlaying());  // recording does not change when sounds end

        // The file is complete while the run goes on.
        const Wav w = readWav(dir / "mix.wav");
        EXPECT_EQ(w.riff, "RIFF");
        EXPECT_EQ(w.wave, "WAVE");
        EXPECT_EQ(w.fmt, "fmt ");
        EXPECT_EQ(w.fmtSize, 16u);
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 2);
        EXPECT_EQ(w.sampleRate, 44100u);
        EXPECT_EQ(w.byteRate, 44100u * 4u);
        EXPECT_EQ(w.blockAlign, 4);
        EXPECT_EQ(w.bits, 16);
        EXPECT_EQ(w.data, "data");
        // Twelve world frames of 1/60 s come to 0.2 s, or 8820 sample frames at 44100 Hz. Each
        // takes 4 bytes: two channels of 16 bits.
        ASSERT_EQ(w.dataSize, 8820u * 4u);
        EXPECT_EQ(w.riffSize, 36u + w.dataSize);
        ASSERT_EQ(w.samples.size(), 8820u * 2u);
        // 0.5 * 32767 is 16383.5, which rounds to 16384.
        EXPECT_EQ(w.samples[0], 16384);
        EXPECT_EQ(w.samples[1], 16384);
        // The beep fills frames 0 to 4409, so this is its last one. The factor 2 skips over the
        // right channel.
        EXPECT_EQ(w.samples[2 * 4409], 16384);
        EXPECT_EQ(w.samples[2 * 4411], 0);
        EXPECT_EQ(w.samples.back(), 0);
    }
}

TEST_F(WavRecorderTest, SamplesAreClampedAndNaNIsSilence) {
    std::string error;
    auto recorder = WavRecorder::create((dir / "c.wav").string(), 22050, error);
    ASSERT_TRUE(recorder) << error;
    const float in[] = {2.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), 0.25f, -1.0f, 1.0f};
    // The count is in stereo frames, so 3 frames cover the six floats. The recorder is still open
    // when the file is read back.
    recorder->append(in, 3);
    EXPECT_EQ(recorder->framesWritten(), 3u);
    const Wav w = readWav(dir / "c.wav");
    EXPECT_EQ(w.sampleRate, 22050u);
    // 2.0 and -3.0 are clamped to 1 and -1 and then scaled by 32767, so the lowest value is -32767
    // and not -32768. 0.25 gives 8191.75, which rounds to 8192.
    const std::vector<std::int16_t> expected{32767, -32767, 0, 8192, -32767, 32767};
    EXPECT_EQ(w.samples, expected);
}

TEST_F(WavRecorderTest, UnwritablePathIsAnError) {
    std::string error;
    // The parent directories do not exist and are not created, so create returns an empty pointer
    // and explains itself through error, naming the path.
    EXPECT_FALSE(WavRecorder::create((dir / "no" / "such" / "x.wav").string(), audioSampleRate, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_NE(error.find("x.wav"), std::string::npos) << error;
}

}  // namespace
}  // namespace eng
