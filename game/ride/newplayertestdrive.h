#pragma once
// newplayertestdrive: the new player's test drive button in the garage. It puts the player on
// bike 14 for the test drive (map 3000), hides itself and loads the riding scene directly under
// the loading icon.
#include "engine/core/component.h"

namespace kaasu {

class newplayertestdrive : public eng::Component {
public:
    void starttestdrive();
};

void registernewplayertestdrive();

}  // namespace kaasu
