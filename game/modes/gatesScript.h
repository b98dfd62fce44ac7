#pragma once
// gatesScript: the finish gates of the race "demo_countDown". The player's car driving into the
// gate's trigger wins the race, unless the countdown on "gameScenario" has already decided it.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class Collider;
class GameObject;
}  // namespace eng

namespace kaasu {

class gatesScript : public eng::Component {
public:
    eng::Ref<eng::GameObject> linkToScenario;   // "gameScenario", found at start

    void start() override;
    void onTriggerEnter(const eng::Collider& other) override;
};

void registergatesScript();

}  // namespace kaasu
