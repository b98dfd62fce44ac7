#pragma once
// move: the garage's one-time hint panel. Once the player has closed it (its button calls
// `clickme`, which writes "showed" 1) it is parked out of view at every later start.
#include "engine/core/component.h"

namespace kaasu {

class move : public eng::Component {
public:
    int showed = 0;   // 1 once the hint has been dismissed

    void start() override;
    void clickme();
};

void registermove();

}  // namespace kaasu
