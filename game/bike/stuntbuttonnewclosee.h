#pragma once
// stuntbuttonnewclosee: the close button of the trick information panel. The panel pauses the
// game while it is open: creating it stops time, and `closemeee` lets time run again, gives the
// sound back and removes the panel (the object that carries this component).
#include "engine/core/component.h"

namespace kaasu {

class stuntbuttonnewclosee : public eng::Component {
public:
    // The master volume in force when the panel opened (the opener silences it right after):
    // 0 for a muted player, so closing never unmutes.
    float volumeBefore = 1.0f;

    void awake() override;       // time scale 0 as soon as the panel exists
    void onDestroy() override;   // a scene change that removes the panel gives the sound back too

    void closemeee();
};

void registerstuntbuttonnewclosee();

}  // namespace kaasu
