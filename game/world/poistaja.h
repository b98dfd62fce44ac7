#pragma once
// poistaja: removes its own object in its 201st physics step.
#include "engine/core/component.h"

namespace kaasu {

class poistaja : public eng::Component {
public:
    int mytime = 0;   // steps since creation

    void fixedUpdate() override;
};

void registerpoistaja();

}  // namespace kaasu
