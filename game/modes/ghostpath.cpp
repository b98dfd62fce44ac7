/*
 * Stores a path as seven separate float preferences per sample and reads it back. No count is
 * saved: the first missing x key marks the end, so saving has to number the samples unbroken from
 * 0 and clear what lies beyond the new end.
 */
#include "game/modes/ghostpath.h"

#include <algorithm>

#include "engine/prefs/preferences.h"

namespace kaasu {

namespace {

// The seven keys of a sample, in the order they are written.
constexpr const char* words[] = {"positionx", "positiony", "positionz", "rotationw",
                                 "rotationx", "rotationy", "rotationz"};

std::string key(const std::string& prefix, const char* word, size_t i) {
    return prefix + word + std::to_string(i);
}

}  // namespace

void saveGhostPath(const std::string& prefix, const std::vector<eng::Vec3>& positions,
                   const std::vector<eng::Quat>& rotations) {
    auto& prefs = eng::Preferences::instance();
    // Lists of unequal length are cut to the shorter. If either is empty, n is 0 and the loop at
    // the end erases the whole stored path.
    const size_t n = std::min(positions.size(), rotations.size());
    for (size_t i = 0; i < n; ++i) {
        const eng::Vec3 p = positions[i];
        const eng::Quat q = rotations[i];
        const float values[] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
        // `values` and `words` are paired by index, so their orders must change together.
        for (int k = 0; k < 7; ++k) prefs.setFloat(key(prefix, words[k], i), values[k]);
    }
    // With 120 samples stored and 100 new ones, this deletes 100 to 119 and stops at 120, the
    // first index without an x key.
    for (size_t i = n; prefs.hasKey(key(prefix, words[0], i)); ++i)
        for (const char* word : words) prefs.deleteKey(key(prefix, word, i));
}

GhostPath loadGhostPath(const std::string& prefix) {
    auto& prefs = eng::Preferences::instance();
    GhostPath path;
    for (size_t i = 0; prefs.hasKey(key(prefix, words[0], i)); ++i) {
        path.positions.emplace_back(prefs.getFloat(key(prefix, "positionx", i)),
                                    prefs.getFloat(key(prefix, "positiony", i)),
                                    prefs.getFloat(key(prefix, "positionz", i)));
        // The quaternion constructor takes w first.
        eng::Quat q(prefs.getFloat(key(prefix, "rotationw", i)), prefs.getFloat(key(prefix, "rotationx", i)),
                    prefs.getFloat(key(prefix, "rotationy", i)), prefs.getFloat(key(prefix, "rotationz", i)));
        if (q.w == 0.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) q = eng::identityRotation();
        path.rotations.push_back(q);
    }
    return path;
}

}  // namespace kaasu
