#pragma once
// challengecube: one block of the block chain ("cube"). Once the bike has passed its entry
// trigger (`destroynow` = 1, set by the bike's contact table) it counts physics steps and removes
// itself in step 4501, 90 s later, well behind the rider.
#include "engine/core/component.h"

namespace kaasu {

class challengecube : public eng::Component {
public:
    int destroynow = 0;    // 1 once the bike has passed the block
    float mytimer = 0.0f;  // physics steps since then

    static constexpr float lifeSteps = 4500.0f;

    void fixedUpdate() override;
};

void registerchallengecube();

}  // namespace kaasu
