#pragma once
// showpartsselect: a part-type button "partstype{s}" of the parts shop. Pressing it opens the
// variant panel for its slot: the panel moves to its place, the variant buttons and the save
// button learn the slot, the fitted variant shows green and the unlock ladder decides which
// variants can be chosen. A preview of another slot is forgotten, so the next save cannot fit it
// here.
#include "engine/core/component.h"

namespace kaasu {

class showpartsselect : public eng::Component {
public:
    int parttypeis = 0;   // slot - 1
    int mopo = 0;

    void selectpartss();
    void openpartss();
};

void registershowpartsselect();

}  // namespace kaasu
