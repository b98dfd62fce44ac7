#pragma once
// vehiclePlayerScript: the player's car "player_vehicle" of the road demonstration scenes. The
// horizontal input axis steers its steering axles and the vertical one drives its driven axles;
// a dust emitter under it smokes on grass (more the faster the car goes) and stops on asphalt.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/modes/vehicleScript.h"

namespace eng {
class ParticleSystem;
}

namespace kaasu {

class vehiclePlayerScript : public eng::Component {
public:
    std::vector<AxleInfo> axleInfos;               // content
    float maxMotorTorque = 0.0f;                   // N m at full input, content
    float maxSteeringAngle = 0.0f;                 // degrees at full input, content
    eng::Ref<eng::ParticleSystem> dustGenerator;   // content; may be none

    void fixedUpdate() override;
    // The dust for what lies under the emitter and the car's speed in m/s.
    void updateDust(float speed);
};

void registervehiclePlayerScript();

}  // namespace kaasu
