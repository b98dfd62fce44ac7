#pragma once
// animhiastaja: slows its wind turbine's clip "Anim_WindTurbine_Play" to a fifth of its speed.
#include "engine/core/component.h"

namespace kaasu {

class animhiastaja : public eng::Component {
public:
    void start() override;
};

void registeranimhiastaja();

}  // namespace kaasu
