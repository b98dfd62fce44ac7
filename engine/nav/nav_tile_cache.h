#pragma once
// Baked navigation tiles kept on disk between runs, so a town whose colliders have not changed is
// read back instead of baked again. The file is named by a hash of everything the tiles are made
// from (the geometry, the bake settings and the tile grid); a file that is cut short, damaged or
// not ours reads as absent and is baked and written again. Writing is best effort and safe for
// several processes at once (a private name renamed into place).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct NavCachedTile {
    int index = 0;                     // in the tile grid
    std::vector<unsigned char> data;   // Detour tile data as built
};

// Hashes bytes into a running 64-bit FNV-1a value.
std::uint64_t navHash(std::uint64_t h, const void* bytes, std::size_t size);
inline constexpr std::uint64_t navHashStart = 1469598103934665603ull;

std::optional<std::vector<NavCachedTile>> loadNavTiles(const std::string& folder, std::uint64_t key);
bool storeNavTiles(const std::string& folder, std::uint64_t key, const std::vector<NavCachedTile>& tiles);

}  // namespace eng
