#pragma once
// ridiglaatta: a plate that tips once when a scene trigger calls `kaantyy`: each physics step it
// turns 1 degree about its own x axis while its x angle (0 to 360) is below `loppukulma` or above
// 300, then stays where it is for good.
#include "engine/core/component.h"

namespace kaasu {

class ridiglaatta : public eng::Component {
public:
    int liikkuu = 0;            // 1 while tipping
    int liikkunut = 0;          // 1 once tipped
    float loppukulma = 10.0f;   // end angle, degrees

    void fixedUpdate() override;
    void kaantyy();
};

void registerridiglaatta();

}  // namespace kaasu
