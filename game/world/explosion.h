#pragma once
// explosion: a short-lived effect (a burst of particles) that removes itself in its 201st
// physics step.
#include "engine/core/component.h"

namespace kaasu {

class explosion : public eng::Component {
public:
    float mytimer = 0.0f;   // physics steps since it was made

    static constexpr float lifeSteps = 200.0f;

    void fixedUpdate() override;
};

void registerexplosion();

}  // namespace kaasu
