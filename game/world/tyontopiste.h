#pragma once
// tyontopiste: a pinned point. Every frame it puts its object at (0, 1, 0) and sets its local
// angles to (0, q, 0), where q is the y component of its world rotation as a quaternion, read as
// degrees. The formula is kept as built, odd as it is: the pin barely turns.
#include "engine/core/component.h"

namespace kaasu {

class tyontopiste : public eng::Component {
public:
    void update() override;
};

void registertyontopiste();

}  // namespace kaasu
