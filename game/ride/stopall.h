#pragma once
// stopall: a developer's freeze. When it starts, the time scale becomes 0 and the game stands
// still until something sets it back (the in-ride menu's restart, toggles and garage button).
#include "engine/core/component.h"

namespace kaasu {

class stopall : public eng::Component {
public:
    void start() override;
};

void registerstopall();

}  // namespace kaasu
