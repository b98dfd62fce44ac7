#pragma once
// cointimer: on "coinefektiparent". The sale of a bike switches the two coin showers on (child 0
// of "iapcamera2" and of "coinefektiparent") and calls `startt`; 201 physics steps later the timer
// switches both off. A new `startt` while it runs starts the count again.
#include "engine/core/component.h"

namespace kaasu {

class cointimer : public eng::Component {
public:
    int playing = 0;      // 1 while the showers run
    float timer = 0.0f;   // steps counted

    void startt();
    void fixedUpdate() override;
};

void registercointimer();

}  // namespace kaasu
