#pragma once
// enemyspawner: a traffic spawn trigger. When the bike enters it (`spawnnow`, called by the
// bike's contact dispatch) it draws 0 to 2: a 2 makes nothing and stays armed; 0 or 1 copies the
// car template `normalcar` or `normalcar2` to its child 0, starting at way point
// `moneskonumero` on the route `tiet2` picks, and cools down for 3000 physics steps.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kaasu {

class enemyspawner : public eng::Component {
public:
    eng::Ref<eng::GameObject> normalcar;    // template of the first car kind
    eng::Ref<eng::GameObject> normalcar2;   // template of the second
    int moneskonumero = 0;   // start way point of the new car
    int tiet2 = 0;           // 1 route b, 2 route c, others the template's own route
    int calculate = 0;       // 1 while cooling down
    float mytimer = 0.0f;    // physics steps of the cool-down

    static constexpr float coolDownSteps = 3000.0f;

    void spawnnow();
    void enablenow() {}
    void fixedUpdate() override;
};

void registerenemyspawner();

}  // namespace kaasu
