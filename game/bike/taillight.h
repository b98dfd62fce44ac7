#pragma once
// taillight: a loose tail-light piece lying in the ride scene. It hangs as a kinematic trigger
// until a 2D collider tagged "maa" touches it; then it drops (dynamic body, solid collider),
// plays the tail sound, pays 200 coins with a popup, counts itself in the preference
// `taillight`, and removes itself 101 physics steps later.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kaasu {

class taillight : public eng::Component {
public:
    eng::Ref<eng::GameObject> sound1;   // "sound3", which carries the effect player
    int laskee = 0;                     // 1 after the piece has dropped
    float mytime = 0.0f;                // physics steps since the drop
    int coins = 0;                      // the balance after the reward
    int howmany = 0;                    // the preference `taillight` after the drop
    int maa = 0;                        // the preference `maa`

    static constexpr int reward = 200;

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter2D(const eng::Collider2D& other) override;

private:
    void drop();
};

void registertaillight();

}  // namespace kaasu
