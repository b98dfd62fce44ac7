#pragma once
// flarekoodi: a blinking flare. Every 21st physics step it flips `paalla` and shows its mesh
// while it is 1 (the first flip shows it).
#include "engine/core/component.h"

namespace kaasu {

class flarekoodi : public eng::Component {
public:
    float mytime = 0.0f;   // steps since the last flip
    float paalla = 0.0f;   // 1 while shown

    void fixedUpdate() override;
};

void registerflarekoodi();

}  // namespace kaasu
