/*
 * Keeps a set of tiles in one binary file per key: magic, key, tile count, then index, size and
 * bytes for each tile, and a closing checksum. The writer and the reader run the same hash over
 * the same fields in the same order, so a change to one needs the same change in the other.
 * Loading gives back either the whole set or nothing, so a caller never sees part of a file.
 */
#include "engine/nav/nav_tile_cache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/whole_file.h"

namespace eng {
namespace {

// Compared before anything else is read. A change of layout needs a new value here, so that files
// in the earlier layout read as absent.
constexpr char magic[8] = {'K', 'N', 'A', 'V', 'T', '0', '0', '1'};
// Limits on what the reader accepts, checked before memory is sized from a number in the file:
// 16384 tiles, and 64 MiB for one tile.
constexpr std::uint32_t maxTiles = 1u << 14;
constexpr std::uint32_t maxTileBytes = 64u << 20;

// The key is padded to 16 hex digits, so key 255 gives navtiles-00000000000000ff.bin. That is 29
// characters and the terminator, within the 40 of the buffer.
std::string pathOf(const std::string& folder, std::uint64_t key) {
    char name[40];
    std::snprintf(name, sizeof name, "navtiles-%016llx.bin", static_cast<unsigned long long>(key));
    return folder + "/" + name;
}

}  // namespace

// Passing the result back in as h chains calls: hashing two pieces in turn equals hashing them
// joined. A size of 0 returns h unchanged.
std::uint64_t navHash(std::uint64_t h, const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

std::optional<std::vector<NavCachedTile>> loadNavTiles(const std::string& folder, std::uint64_t key) {
    if (folder.empty()) return std::nullopt;
    std::ifstream in(pathOf(folder, key), std::ios::binary);
    if (!in) return std::nullopt;
    char head[sizeof magic];
    std::uint64_t storedKey = 0;
    std::uint32_t count = 0;
    if (!in.read(head, sizeof head) || std::memcmp(head, magic, sizeof magic) != 0) return std::nullopt;
    // The key is stored inside as well as in the name, so a file renamed to another key is
    // refused.
    if (!in.read(reinterpret_cast<char*>(&storedKey), sizeof storedKey) || storedKey != key) return std::nullopt;
    if (!in.read(reinterpret_cast<char*>(&count), sizeof count) || count > maxTiles) return std::nullopt;
    std::vector<NavCachedTile> tiles(count);
    std::uint64_t sum = navHashStart;
    for (NavCachedTile& t : tiles) {
        std::uint32_t size = 0;
        if (!in.read(reinterpret_cast<char*>(&t.index), sizeof t.index)) return std::nullopt;
        if (!in.read(reinterpret_cast<char*>(&size), sizeof size) || size > maxTileBytes) return std::nullopt;
        t.data.resize(size);
        if (!in.read(reinterpret_cast<char*>(t.data.data()), size)) return std::nullopt;
        sum = navHash(sum, &t.index, sizeof t.index);
        sum = navHash(sum, t.data.data(), t.data.size());
    }
    std::uint64_t storedSum = 0;
    if (!in.read(reinterpret_cast<char*>(&storedSum), sizeof storedSum) || storedSum != sum) return std::nullopt;
    // Bytes left over after the checksum also make the file count as absent.
    if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    return tiles;
}

// An empty tile list is still written, with count 0, and loads as an empty vector, which is
// distinct from nullopt.
bool storeNavTiles(const std::string& folder, std::uint64_t key, const std::vector<NavCachedTile>& tiles) {
    if (folder.empty() || tiles.size() > maxTiles) return false;
    return writeFileWhole(folder, pathOf(folder, key), [&](std::ostream& out) {
        const auto count = static_cast<std::uint32_t>(tiles.size());
        out.write(magic, sizeof magic);
        out.write(reinterpret_cast<const char*>(&key), sizeof key);
        out.write(reinterpret_cast<const char*>(&count), sizeof count);
        std::uint64_t sum = navHashStart;
        for (const NavCachedTile& t : tiles) {
            const auto size = static_cast<std::uint32_t>(t.data.size());
            out.write(reinterpret_cast<const char*>(&t.index), sizeof t.index);
            out.write(reinterpret_cast<const char*>(&size), sizeof size);
            out.write(reinterpret_cast<const char*>(t.data.data()), size);
            sum = navHash(sum, &t.index, sizeof t.index);
            sum = navHash(sum, t.data.data(), t.data.size());
        }
        out.write(reinterpret_cast<const char*>(&sum), sizeof sum);
    });
}

}  // namespace eng
