#pragma once
// Windrad: a wind wheel turning `speed` degrees a second about its own z axis, by frame time.
#include "engine/core/component.h"

namespace kaasu {

class Windrad : public eng::Component {
public:
    float speed = 80.0f;   // degrees a second
    float angle = 0.0f;    // degrees

    void start() override;
    void update() override;
};

void registerWindrad();

}  // namespace kaasu
