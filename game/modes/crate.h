#pragma once
// crate: a breakable crate on the open maps (tag "crate", a trigger volume, no solid box), so the
// bike smashes straight through it: the crate bursts into loose planks, the wood cracks and the
// player gets 100 coins. The contact dispatch calls `crash` (and adds the ride's own 100).
#include "engine/core/component.h"

namespace kaasu {

class crate : public eng::Component {
public:
    eng::Ref<eng::GameObject> brokenwood;   // template of the debris
    int coins = 0;                          // balance after the payment

    void crash();

private:
    bool broken_ = false;   // a crate breaks once, however many entries reach it before it goes
};

void registercrate();

}  // namespace kaasu
