#pragma once
// imagechange: a four-picture flip-book for the UI image on its own object, driven by physics
// steps. With L = `laskurr` one cycle runs 15 L + 1 steps: kuva1, then kuva2, kuva4 and kuva3
// for L steps each, then kuva2 until the cycle starts again. Without an image it only counts.
#include <string>

#include "engine/core/component.h"

namespace kaasu {

class imagechange : public eng::Component {
public:
    std::string kuva1;     // sprite names (kuva: picture)
    std::string kuva2;
    std::string kuva3;
    std::string kuva4;
    float mytime = 0.0f;   // steps since the cycle began
    int laskurr = 10;      // steps per frame of the flip-book

    void fixedUpdate() override;

    // The picture (1 to 4) that step `mytime` (already counted) selects, or 0 for no change.
    static int pictureAt(float mytime, int laskurr);
};

void registerimagechange();

}  // namespace kaasu
