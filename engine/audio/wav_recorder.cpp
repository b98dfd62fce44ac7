/*
 * Writes interleaved stereo floats to a 16-bit PCM WAV file whose header is brought up to date
 * after each block. create opens the file and writes a header for zero frames; append adds samples
 * at the end and then rewrites the header with the new sizes. The first failed write sets failed_,
 * and later appends do nothing. The destructor therefore only has to close the file.
 */
#include "engine/audio/wav_recorder.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

constexpr int channels = 2;
constexpr int bytesPerSample = 2;
constexpr std::uint32_t headerBytes = 44;
// The RIFF sizes are 32-bit: stop growing just before they would overflow (about 6.7 hours).
constexpr std::uint64_t maxDataBytes = 0xFFFFFFFFull - headerBytes;

// WAV stores the low byte first; shifting gives that order on any host, so 0x1234 becomes 34 12.
void put16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v & 0xFF);
    p[1] = static_cast<unsigned char>(v >> 8);
}
void put32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

std::int16_t toPcm(float x) {
    // clamp would let a NaN through, and lround has no defined result for it.
    if (!(x == x)) return 0;  // NaN
    const float clamped = std::clamp(x, -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends in range: 1.5 gives 32767 and -1 gives -32767.
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

}  // namespace

std::unique_ptr<WavRecorder> WavRecorder::create(const std::string& path, int sampleRate, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<WavRecorder> r(new WavRecorder(file, path, sampleRate));
    r->writeHeader();
    // The recorder already owns the file, so returning null here also closes it.
    if (r->failed_) {
        error = "cannot write " + path;
        return nullptr;
    }
    return r;
}

WavRecorder::WavRecorder(std::FILE* file, std::string path, int sampleRate)
    : file_(file), path_(std::move(path)), sampleRate_(sampleRate) {}

WavRecorder::~WavRecorder() {
    if (file_) std::fclose(file_);
}

void WavRecorder::writeHeader() {
    const std::uint64_t data = frames_ * channels * bytesPerSample;
    unsigned char h[headerBytes];
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 100 frames are 400 data bytes, giving 436.
    put32(h + 4, static_cast<std::uint32_t>(headerBytes - 8 + data));
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);  // fmt chunk size
    put16(h + 20, 1);   // PCM
    put16(h + 22, channels);
    put32(h + 24, static_cast<std::uint32_t>(sampleRate_));
    put32(h + 28, static_cast<std::uint32_t>(sampleRate_ * channels * bytesPerSample));
    put16(h + 32, channels * bytesPerSample);
    put16(h + 34, 8 * bytesPerSample);
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, static_cast<std::uint32_t>(data));
    // Going back to the end matters, because append writes wherever the file position is.
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h, 1, headerBytes, file_) != headerBytes ||
        std::fseek(file_, 0, SEEK_END) != 0 || std::fflush(file_) != 0)
        failed_ = true;
}

void WavRecorder::append(const float* stereo, int frames) {
    if (failed_ || frames <= 0) return;
    // Room is counted in whole frames, so a block at the size limit is cut between frames. Once
    // full, further calls return quietly.
    const std::uint64_t room = (maxDataBytes - frames_ * channels * bytesPerSample) / (channels * bytesPerSample);
    const std::uint64_t count = std::min<std::uint64_t>(static_cast<std::uint64_t>(frames), room);
    if (count == 0) return;
    bytes_.resize(count * channels * bytesPerSample);
    for (std::uint64_t i = 0; i < count * channels; ++i)
        put16(bytes_.data() + 2 * i, static_cast<std::uint16_t>(toPcm(stereo[i])));
    if (std::fwrite(bytes_.data(), 1, bytes_.size(), file_) != bytes_.size()) {
        failed_ = true;
        logWarning("audio recording: cannot write " + path_ + "; the recording stops here");
        return;
    }
    // Counted only after the whole block is written, so the header does not claim samples from a
    // failed write.
    frames_ += count;
    writeHeader();
    if (failed_) logWarning("audio recording: cannot write " + path_ + "; the recording stops here");
}

}  // namespace eng
