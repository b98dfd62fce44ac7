#pragma once
// sellmenu: the sell panel. It values the bike on show from its price and its fitted parts,
// and a sale pays that, returns the bike's parts to stock and shows the bike before it.
#include <array>

#include "engine/core/component.h"

namespace kaasu {

class sellmenu : public eng::Component {
public:
    int mopedworth = 0;
    int coins = 0;
    int mopo = 0;
    std::array<int, 20> paidparts{};

    void checkprize();
    void sellbike();
};

// R(price / 1.7) + 200 * bike * (variant - 1) over slots 1 to 18 + 1000.
int saleValue(int price, int bike, const std::array<int, 20>& variants);

void registersellmenu();

}  // namespace kaasu
