#pragma once
// selectparts: a variant button "buyparts{v}" of the parts shop. Pressing it previews variant v of
// the open slot on the preview bike: the socket shows that model (with its carbon or plain
// finish), the card rates the bike with it at once, the description shows and the save button
// learns what it would fit.

#include "engine/core/component.h"

namespace eng {
class GameObject;
}

namespace kaasu {

class selectparts : public eng::Component {
public:
    int number = 1;          // the variant of this button
    int selectedpartis = 0;  // slot - 1 of the open panel
    int mopo = 0;

    void select2();
    void showparts2();
    void tellpartsinfo();
    // An older six-place layout's preview; no control of the garage uses it.
    void showparts();
};

void registerselectparts();

}  // namespace kaasu
