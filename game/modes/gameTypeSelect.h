#pragma once
// gameTypeSelect: the menu of the road generator's demonstration scenes ("demo_Select"). It draws
// the title and the two choices; a press on one of the 3D selectors under them fades the screen
// and opens the free run or the race a second later.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kaasu {

class gameTypeSelect : public eng::Component {
public:
    void update() override;
    void onGUI() override;
    // A primary press at `pointer` (pixels, bottom-left origin): the main camera's ray picks.
    void pick(eng::Vec2 pointer);
};

void registergameTypeSelect();

}  // namespace kaasu
