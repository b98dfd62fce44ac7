#pragma once
// pyorii: a spinning prop turned every frame by its spin choice `suunta`: 0 a degree back about
// z, 11 fifteen degrees about x, anything else ten degrees about x. Frame-rate bound, as built.
#include "engine/core/component.h"

namespace kaasu {

class pyorii : public eng::Component {
public:
    int suunta = 0;   // the spin choice

    void update() override;
};

void registerpyorii();

}  // namespace kaasu
