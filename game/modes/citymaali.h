#pragma once
// citymaali: the town's roaming goal, the beacon "maali" of map 1 (tag "maali"). It stands on
// one of its target spots; reaching it pays 5000 coins, counts a goal (`citymaali`) and sends it
// to a spot drawn at random (the same one may come again). Its first placement, when the
// component starts, pays nothing.
#include <vector>

#include "engine/core/component.h"

namespace kaasu {

class citymaali : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> kohteet;   // the target spots
    eng::Ref<eng::GameObject> target;                 // the spot the beacon stands on
    int random = 0;                                   // its index
    int maara = 0;                                    // goals reached, after the last payment
    int ready = 1;                                    // 0 while a reach is being handled
    int coins = 0;                                    // balance after the last payment
    int firsttime = 1;                                // 1 until the first placement

    void start() override;
    void newtarget();
};

void registercitymaali();

}  // namespace kaasu
