#pragma once
// facebutton: the garage's social button. A press opens the maker's social page, pays 50000
// coins, shows the new balance and removes the button. Nothing is stored about the bonus, so the
// button is back after the next load of the garage and pays again.
#include "engine/core/component.h"

namespace kaasu {

class facebutton : public eng::Component {
public:
    int coins = 0;   // the balance after the bonus

    void buyy();
};

void registerfacebutton();

}  // namespace kaasu
