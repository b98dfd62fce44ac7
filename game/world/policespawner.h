#pragma once
// policespawner: a police spawn trigger (tag "enemyspawner2"). When the bike enters it
// (`spawnnow`, called by the bike's contact dispatch) it copies the police car `objecttospawn`
// to its child 0. A one-time trigger (`spawnonlyonetime` 1) names the car "objecttospawn" and
// removes itself; a re-armable one names it "objecttospawn2", switches the bike's navigation
// obstacle off (so the police can drive right up to it) and cools down for 3000 physics steps.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kaasu {

class policespawner : public eng::Component {
public:
    eng::Ref<eng::GameObject> objecttospawn;   // the police car template
    int spawnonlyonetime = 0;   // 1 for a trigger that spawns once
    int calculate = 0;          // 1 while cooling down
    float mytimer = 0.0f;       // physics steps of the cool-down

    static constexpr float coolDownSteps = 3000.0f;

    void spawnnow();
    void enablenow() {}
    void fixedUpdate() override;
};

void registerpolicespawner();

}  // namespace kaasu
