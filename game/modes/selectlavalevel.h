#pragma once
// selectlavalevel: the in-ride menu's lava level picker. Lava level L (1 to 149) rides
// `maa` 100 + L; its limit is the saved `maxlavalevel` (a new player's first ride sets 101).
#include "game/modes/levelpicker.h"

namespace kaasu {

class selectlavalevel : public levelpicker {
public:
    selectlavalevel();
};

void registerselectlavalevel();

}  // namespace kaasu
