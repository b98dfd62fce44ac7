#pragma once
// nosturi: a crane that drops its load once when a scene trigger calls `kaantyy`: the load
// (child 1) falls free on a body of its own and goes in its 351st step; the hook (child 0) goes.
#include "engine/core/component.h"

namespace kaasu {

class nosturi : public eng::Component {
public:
    int liikkunut = 0;   // 1 once the load has dropped

    void kaantyy();
};

void registernosturi();

}  // namespace kaasu
