#pragma once
// RTtest: a raw image that mirrors the showroom picture of "renderimage", picking up its
// texture at once and again every `refresh` seconds.
#include "engine/core/component.h"

namespace kaasu {

class RTtest : public eng::Component {
public:
    float refresh = 1.0f;   // seconds between two copies

    void start() override;
    void SimulateRenderTexure();
};

void registerRTtest();

}  // namespace kaasu
