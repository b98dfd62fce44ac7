#pragma once
// The quads a filled image (a gauge) is drawn with. Horizontal and vertical fills are one quad
// with the matching part of the texture. A radial fill is up to four quarter pieces: whole
// quarters are quads, the last part-filled quarter is a large turned quad clipped to that
// quarter, its edge on the ray where the fill ends. The ray is placed in the image's own
// proportions, so 12.5 % of a wide image ends at its corner. (The turned piece shows the
// texture turned with it: exact for plain colours, approximate for textured gauges.)
#include <array>

#include "engine/render/overlay.h"
#include "engine/ui/ui_enums.h"

namespace eng {

struct FillPiece {
    OverlayQuad quad;
    bool clipped = false;
    ScreenRect clip;
};

struct FillPieces {
    std::array<FillPiece, 4> pieces;
    int count = 0;
};

// `origin` as in ui_enums.h; `amount` 0..1.
FillPieces fillPieces(const ScreenRect& box, const ScreenRect& uv, FillMethod method, int origin, float amount,
                      bool clockwise);

}  // namespace eng
