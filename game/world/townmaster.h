#pragma once
// townmaster: the town content of map 0; its child 0 is switched on when the ride's map number
// is 0 or less, and left as the scene has it otherwise.
#include "engine/core/component.h"

namespace kaasu {

class townmaster : public eng::Component {
public:
    void start() override;
};

void registertownmaster();

}  // namespace kaasu
