#pragma once
// tunneliin: places the car group `autot` at "carplace" the first time a scene event calls
// `hitnow`, named "cars"; later calls do nothing.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kaasu {

class tunneliin : public eng::Component {
public:
    int hitted = 0;
    eng::Ref<eng::GameObject> autot;

    void hitnow();
};

void registertunneliin();

}  // namespace kaasu
