#pragma once
// hiddenitem: one of the numbered helmets hidden on the maps (tag "hiddenitem"). A found item is
// remembered for ever (`hiddenfound{n}`) and stays gone on later rides; the count of found items
// opens the last bike in the garage. Items spin on the spot, some only while the bike has been
// seen near, which a check every 10 s measures.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace kaasu {

class hiddenitem : public eng::Component {
public:
    int itemnumber = 0;                // the item's number, 1 to 24 in the game
    int howmanyfound = 0;              // items found, as of the start or the last pickup
    float distance = 0.0f;             // from the bike at the last check
    int pyorii = 0;                    // 1 while the item spins
    eng::Ref<eng::GameObject> mopo;    // the bike

    void start() override;
    void fixedUpdate() override;

    void checkifgo();     // measures the bike's distance: spins near it
    void koskee();        // the bike touched the item: picked up
    eng::Routine findparts();

    // The preference key that remembers item `n`.
    static std::string foundKey(int n);

private:
    bool taken_ = false;   // picked up already, so a second entry before it goes counts nothing
};

void registerhiddenitem();

}  // namespace kaasu
