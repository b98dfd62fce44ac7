#pragma once
// wheeliearrival: the wheelie beacon's check of how the rider arrives. Any arrival at the start
// spot starts a run; at a point only an arrival on the back wheel counts (`Wheelie` of 1 degree
// or more, the threshold of the red wheelie zones). Entering and staying in the beacon's volume
// both count, so a wheelie started inside it still reaches the point. Only the bike "mopo"
// counts, and only once in a physics step, since the beacon has moved on after a call.
#include "engine/core/component.h"

namespace eng {
class Collider;
}

namespace kaasu {

class wheeliearrival : public eng::Component {
public:
    void fixedUpdate() override;
    void onTriggerEnter(const eng::Collider& other) override;
    void onTriggerStay(const eng::Collider& other) override;

private:
    void arrive(const eng::Collider& other);
    bool calledThisStep_ = false;
};

void registerwheeliearrival();

}  // namespace kaasu
