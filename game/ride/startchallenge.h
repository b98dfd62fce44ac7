#pragma once
// startchallenge: a challenge start button of the garage. An unlocked button rides challenge
// level 101 + its number on the bike on show, loading the riding scene directly under the
// loading icon. The lava start (number 0) also closes every lava level but the first.
#include "engine/core/component.h"

namespace kaasu {

class startchallenge : public eng::Component {
public:
    int challengenumber = 1;   // scene content
    int islocked = 1;          // scene content: anything but 0 ignores the press
    // Kept for content and the level pickers; the press reads none of them.
    float myrecord = 999.0f;
    float targettimetogold = 10.0f;
    eng::Ref<eng::GameObject> gold;
    eng::Ref<eng::GameObject> silver;
    eng::Ref<eng::GameObject> brown;
    int islava = 0;
    float aika1 = 0.0f;
    float aika2 = 0.0f;
    eng::Ref<eng::GameObject> bikespawn;
    int pressed = 0;

    void click();

    // The bike the garage has on show: `mopo` of the showroom on "renderplace".
    int shownBike();
};

void registerstartchallenge();

}  // namespace kaasu
