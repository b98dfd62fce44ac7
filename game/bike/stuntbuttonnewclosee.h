#pragma once
// stuntbuttonnewclosee: the close button of the trick information panel. The panel pauses the
// game while it is open: creating it stops time, and `closemeee` lets time run again, turns the
// sound back up and removes the panel (the object that carries this component).
#include "engine/core/component.h"

namespace kaasu {

class stuntbuttonnewclosee : public eng::Component {
public:
    void awake() override;   // time scale 0 as soon as the panel exists

    void closemeee();
};

void registerstuntbuttonnewclosee();

}  // namespace kaasu
