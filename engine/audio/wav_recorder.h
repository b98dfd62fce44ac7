#pragma once
// Writes mixed stereo float audio to a 16-bit PCM WAV file as it comes. The header's sizes are
// brought up to date after every append, so the file is a valid WAV at any moment, even when
// the run ends abruptly. Samples are clamped to [-1, 1] as the sound card would.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class WavRecorder {
public:
    // Creates (or truncates) the file and writes its header. Null, with the reason in `error`,
    // when the file cannot be written.
    static std::unique_ptr<WavRecorder> create(const std::string& path, int sampleRate, std::string& error);
    ~WavRecorder();
    WavRecorder(const WavRecorder&) = delete;
    WavRecorder& operator=(const WavRecorder&) = delete;

    // frames stereo frames: 2 * frames floats, left then right.
    void append(const float* stereo, int frames);
    std::uint64_t framesWritten() const { return frames_; }
    const std::string& path() const { return path_; }

private:
    WavRecorder(std::FILE* file, std::string path, int sampleRate);
    void writeHeader();

    std::FILE* file_ = nullptr;
    std::string path_;
    int sampleRate_ = 0;
    std::uint64_t frames_ = 0;
    bool failed_ = false;  // a write failed: said once, then the recording stops growing
    std::vector<unsigned char> bytes_;  // the PCM of one append, kept between appends
};

}  // namespace eng
