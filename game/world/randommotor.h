#pragma once
// randommotor: three parked motorbikes of which one, drawn at start, shows at every graphics level.
#include "engine/core/component.h"

namespace kaasu {

class randommotor : public eng::Component {
public:
    static constexpr int children = 3;
    int random = 0;   // the child drawn

    void start() override;
};

void registerrandommotor();

}  // namespace kaasu
