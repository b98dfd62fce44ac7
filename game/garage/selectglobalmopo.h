#pragma once
// selectglobalmopo: the unlock panel shown over a locked bike's card. Its buy button pays the
// card's price and opens the bike for good.
#include "engine/core/component.h"

namespace kaasu {

class selectglobalmopo : public eng::Component {
public:
    int unlocked = 0;     // 1: the button only selects the bike
    int prize = 5000;     // copied from the card by the lock check
    int coinsis = 0;
    int mopo = 0;         // copied from the card by the lock check
    int paidpart = 0;

    void click();
};

void registerselectglobalmopo();

}  // namespace kaasu
