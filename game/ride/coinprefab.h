#pragma once
// coinprefab: the step-counted self-destruct timer on popup texts and loose debris. Every
// physics step it ages by one; once the age exceeds `maxtime` its object is destroyed.
#include "engine/core/component.h"

namespace kaasu {

class coinprefab : public eng::Component {
public:
    float mytime = 0.0f;    // age in physics steps; a creator may start it below 0 for a longer life
    float maxtime = 50.0f;  // age limit

    void fixedUpdate() override;
};

void registercoinprefab();

}  // namespace kaasu
