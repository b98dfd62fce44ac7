#pragma once
// closepanel: on a menu panel that a close button hides (the garage's levels window). `close`
// parks the panel far outside the view, where it is neither drawn nor hit.
#include "engine/core/component.h"

namespace kaasu {

class closepanel : public eng::Component {
public:
    void close();
};

void registerclosepanel();

}  // namespace kaasu
