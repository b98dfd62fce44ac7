#pragma once
// animcarnew: a show car whose wheels (children 1 to 4) spin forward +5 degrees a step.
#include "engine/core/component.h"

namespace kaasu {

class animcarnew : public eng::Component {
public:
    void fixedUpdate() override;
};

void registeranimcarnew();

}  // namespace kaasu
