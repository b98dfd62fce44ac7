#pragma once
// selectdriftlevel: the in-ride menu's drift level picker. Drift level L (1 to 35) rides
// `maa` 300 + L; its limit is the saved `maxdriftlevel`, which nothing raises.
#include "game/modes/levelpicker.h"

namespace kaasu {

class selectdriftlevel : public levelpicker {
public:
    selectdriftlevel();
};

void registerselectdriftlevel();

}  // namespace kaasu
