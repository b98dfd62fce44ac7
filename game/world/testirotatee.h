#pragma once
// testirotatee: a turntable turned a degree about its own y axis every physics step.
#include "engine/core/component.h"

namespace kaasu {

class testirotatee : public eng::Component {
public:
    void fixedUpdate() override;
};

void registertestirotatee();

}  // namespace kaasu
