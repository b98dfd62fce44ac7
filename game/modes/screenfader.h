#pragma once
// screenfader: on the demonstration scenes' object "fader". `fadeIn` darkens the whole screen to
// black over a second (drawn over everything by the immediate GUI), so a scene change does not cut.
#include "engine/core/component.h"

namespace kaasu {

class screenfader : public eng::Component {
public:
    float duration = 1.0f;   // seconds to full black
    float level = 0.0f;      // 0 clear .. 1 black
    bool fading = false;

    void fadeIn();
    void update() override;
    void onGUI() override;
};

void registerscreenfader();

}  // namespace kaasu
