#pragma once
// selectpaint: one palette colour button of the paint panel. It paints the preview's body, rims or
// chassis in its palette colour at once and hands the choice and its price to `savepaint`.
#include <vector>

#include "engine/core/component.h"

namespace eng {
class GameObject;
}

namespace kaasu {

class selectpaint : public eng::Component {
public:
    int isrim = 0;          // 0 the body, 2 the chassis, anything else the rims
    int colornumber = 12;   // 1 to 11 a palette colour; 12 none
    std::vector<eng::GameObject*> respawns;   // scratch: the objects of the last tag search

    void select();
};

void registerselectpaint();

}  // namespace kaasu
