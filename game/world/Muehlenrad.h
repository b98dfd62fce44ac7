#pragma once
// Muehlenrad: a mill wheel turning 50 degrees a second about its own z axis, by frame time.
#include "engine/core/component.h"

namespace kaasu {

class Muehlenrad : public eng::Component {
public:
    float zrot = 0.0f;   // degrees

    void start() override;
    void update() override;
};

void registerMuehlenrad();

}  // namespace kaasu
