#pragma once
// MenAndWomenAutoRotate: a model turner. At its start `rotation` is multiplied once by the
// frame time of that moment (the scaled time of the frame the start runs in: 1/60 s headless,
// 0.02 s when it starts inside a physics step); after that it turns by `rotation` every step.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kaasu {

class MenAndWomenAutoRotate : public eng::Component {
public:
    eng::Vec3 rotation{0.0f};   // degrees a physics step, once scaled

    void start() override;
    void fixedUpdate() override;
};

void registerMenAndWomenAutoRotate();

}  // namespace kaasu
