#pragma once
// policecar: a day police car. Made by a police spawn trigger, it drives on the navigation mesh
// after the bike "mopo" with its siren growing louder as it closes in; within 3 it makes the
// rider fall and goes. It also goes once the bike is gone (replaced by a restart in place) or
// 750 or more away.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/nav/nav_agent.h"

namespace kaasu {

class policecar : public eng::Component {
public:
    eng::Ref<eng::NavAgent> agent;
    eng::Ref<eng::GameObject> kohde;   // the bike
    eng::Vec3 alkupaikka{0.0f};
    float distance = 0.0f;             // last distance to the bike
    float volumevoima2 = 0.0f;         // the siren volume set last

    static constexpr float catchDistance = 3.0f;
    static constexpr float removeDistance = 750.0f;
    static constexpr float slowSpeed = 4.0f;   // for the fast bikes, 8 and up
    static constexpr int firstFastBike = 8;

    void start() override;
    void update() override;
    void fixedUpdate() override;
};

void registerpolicecar();

}  // namespace kaasu
