#pragma once
// saveparts: the fit button "savepartsbutton" of the parts shop. A save fits the previewed
// variant of the open slot to the bike on show (parts cost nothing), marks it fitted for the
// unlock ladder, recolours the variant buttons and opens the next variant. `loadpartss` shows
// every saved variant on the preview bike a moment after it is asked for.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace eng {
class GameObject;
}

namespace kaasu {

class saveparts : public eng::Component {
public:
    int prize = 0;
    int mopo = 0;
    int coins = 0;
    int selectedpartstype = 0;    // slot - 1
    int selectedpartsnumber = 0;  // the previewed variant; 0: none yet in this slot

    void saveparts2();
    void avaalukot2(int variant);
    void check();
    void clearprizes();
    eng::Routine loadpartss();
    // Older operations no control of the garage uses.
    void loadparts();
    void clear();

    // What loadpartss does after its wait.
    void showSavedParts();
};

void registersaveparts();

}  // namespace kaasu
