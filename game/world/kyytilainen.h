#pragma once
// kyytilainen: the passenger of the 2D side-view scene "kyyti". It rides on the bike "mopo",
// held by a spring and a hinge; at its first 2D contact with anything it cheers, lets go of the
// bike (both joints of "mopo" that hold "katumies2" go), grows heavy (gravity scale and mass 3,
// and the rear wheel "takarengas" mass 3 too), moves under "Bottom" ("Bottom2" where there is no
// "Bottom") keeping where it is, and is removed 101 physics steps later. Later contacts change
// nothing.
#include "engine/core/component.h"

namespace kaasu {

class kyytilainen : public eng::Component {
public:
    int kerran = 0;
    float mytime = 0.0f;

    void onCollisionEnter2D(const eng::Collision2D& collision) override;
    void fixedUpdate() override;

    static constexpr float lifeSteps = 100.0f;
    static constexpr float thrownWeight = 3.0f;

private:
    void letGo();
};

void registerkyytilainen();

}  // namespace kaasu
