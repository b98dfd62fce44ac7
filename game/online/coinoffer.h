#pragma once
// coinoffer: the fuel panel "coinoffers". Buying fills the ride counter "howmany" to 5 for 10000
// coins and reloads the garage; with too few coins nothing happens. Closing parks the panel.
#include "engine/core/component.h"

namespace kaasu {

class coinoffer : public eng::Component {
public:
    int prize = 10000;   // the price of a refill
    int coins = 0;       // the balance seen by the last purchase

    void close();
    void buygas();
};

void registercoinoffer();

}  // namespace kaasu
