#pragma once
// The saved path of a best lap: world positions and rotations of the bike body, one sample every
// 0.1 s, kept in the preferences under a prefix (the map number). Sample i is stored as
// "{prefix}positionx{i}" and so on; the path ends at the first missing "positionx" key.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace kaasu {

struct GhostPath {
    std::vector<eng::Vec3> positions;
    std::vector<eng::Quat> rotations;   // same length as positions
};

// Writes the n samples and removes every higher sample an older, longer path left behind, so
// the loader does not append the old tail to the new path.
void saveGhostPath(const std::string& prefix, const std::vector<eng::Vec3>& positions,
                   const std::vector<eng::Quat>& rotations);

// Reads samples 0, 1, ... while the x key exists. A sample whose rotation keys are all missing
// (0, 0, 0, 0) reads as the identity rotation.
GhostPath loadGhostPath(const std::string& prefix);

}  // namespace kaasu
