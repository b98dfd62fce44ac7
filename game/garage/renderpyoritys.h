#pragma once
// renderpyoritys: the turntable on each showroom bike. The preview turns slowly about its own
// vertical axis until stopped; every frame it shows the stored exhaust, rim and brake variants on
// their holders, the rims in their bought palette colour (1 to 8) and, on bikes 15 and 16, the
// turbo at the size of its upgrade level.
#include <vector>

#include "engine/core/component.h"

namespace eng {
class GameObject;
}

namespace kaasu {

class renderpyoritys : public eng::Component {
public:
    int mopo = 0;
    int pyorii = 1;   // 1 while turning
    int parts1 = 1;   // exhaust variant
    int parts2 = 1;   // rim variant
    int parts3 = 1;   // brake variant
    int colornumber = 0;   // the rims' palette number
    std::vector<eng::GameObject*> respawns;   // scratch: the objects of the last tag search

    void start() override;
    void update() override;

    void stop();
    void ok();
};

void registerrenderpyoritys();

}  // namespace kaasu
