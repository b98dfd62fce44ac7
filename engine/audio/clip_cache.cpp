/*
 * Writes a clip's samples to a file and reads them back: the magic, a 64-bit count, the floats,
 * then a 64-bit checksum, in the machine's own byte order. Both load() and store() ask pathOf()
 * first, and an empty path makes the one find nothing and the other return false. load() hands out
 * samples only once the magic, the size and the checksum have all matched.
 */
#include "engine/audio/clip_cache.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/whole_file.h"

namespace eng {
namespace {

constexpr char magic[8] = {'K', 'C', 'L', 'I', 'P', '0', '0', '1'};

// FNV-1a over the sample bytes: a file damaged in the middle reads as no file.
std::uint64_t checksum(const std::vector<float>& samples) {
    std::uint64_t h = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(samples.data());
    for (std::size_t i = 0, n = samples.size() * sizeof(float); i < n; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Names and versions become parts of a path: with no slash allowed and no leading dot, neither can
// point outside its folder.
bool fitsAFileName(std::string_view s) {
    if (s.empty() || s.size() > 100) return false;
    for (const char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.'))
            return false;
    return s.front() != '.';
}

}  // namespace

ClipCache::ClipCache(const std::string& root, std::string_view version) {
    // An empty root or unfit version leaves folder_ empty, which switches the cache off for every
    // name.
    if (!root.empty() && fitsAFileName(version)) folder_ = root + "/clips-" + std::string(version);
}

std::string ClipCache::pathOf(std::string_view name) const {
    if (folder_.empty() || !fitsAFileName(name)) return {};
    return folder_ + "/" + std::string(name) + ".clip";
}

std::optional<std::vector<float>> ClipCache::load(std::string_view name) const {
    const std::string path = pathOf(name);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    char head[sizeof magic];
    std::uint64_t count = 0, sum = 0;
    if (!in.read(head, sizeof head) || std::memcmp(head, magic, sizeof magic) != 0) return std::nullopt;
    if (!in.read(reinterpret_cast<char*>(&count), sizeof count)) return std::nullopt;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // The size must match exactly before the count sizes the vector: 1000 samples need 8 + 16 +
    // 4000 = 4024 bytes, so a file cut short or with extra bytes at the end is refused.
    if (ec || size != sizeof magic + 2 * sizeof(std::uint64_t) + count * sizeof(float)) return std::nullopt;
    std::vector<float> samples(count);
    if (!in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(count * sizeof(float))))
        return std::nullopt;
    if (!in.read(reinterpret_cast<char*>(&sum), sizeof sum) || sum != checksum(samples)) return std::nullopt;
    return samples;
}

bool ClipCache::store(std::string_view name, const std::vector<float>& samples) const {
    const std::string path = pathOf(name);
    if (path.empty()) return false;
    return writeFileWhole(folder_, path, [&](std::ostream& out) {
        // The write order here must stay the same as the read order in load(). The checksum covers
        // the samples alone.
        const std::uint64_t count = samples.size(), sum = checksum(samples);
        out.write(magic, sizeof magic);
        out.write(reinterpret_cast<const char*>(&count), sizeof count);
        out.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(count * sizeof(float)));
        out.write(reinterpret_cast<const char*>(&sum), sizeof sum);
    });
}

std::string ClipCache::defaultFolder() {
    // The XDG rules say to ignore a relative value.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/kaasu";
    if (const char* home = std::getenv("HOME"); home && home[0]) return std::string(home) + "/.cache/kaasu";
    // An empty root is accepted by the constructor and simply means no cache.
    return {};
}

}  // namespace eng
