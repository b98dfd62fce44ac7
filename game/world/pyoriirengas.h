#pragma once
// pyoriirengas: a spinning tyre, turned (10, 0, 10) degrees about its own axes every frame.
#include "engine/core/component.h"

namespace kaasu {

class pyoriirengas : public eng::Component {
public:
    void update() override;
};

void registerpyoriirengas();

}  // namespace kaasu
