#pragma once
// The line work of a broken screen: cracks wander out from an impact point, joined near it by
// rings of shorter cracks, like a struck pane. Coordinates are in screen heights: x in [0, aspect],
// y in [0, 1], origin bottom-left.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct CrackSegment {
    Vec2 a{0.0f};
    Vec2 b{0.0f};
    float width = 1.0f;   // relative line width (1 main crack, less for rings and branches)
};

// Fills `out` (cleared first). Same arguments, same pattern.
void makeCrackPattern(std::uint64_t seed, Vec2 impact, float aspect, int cracks,
                      std::vector<CrackSegment>& out);

}  // namespace eng
