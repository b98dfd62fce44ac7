#pragma once
// gyro: the tilt input on "Main Camera". While tilt steering is chosen it copies the device's
// sideways acceleration into `gyropower`, which the bike reads every physics step.
#include "engine/core/component.h"

namespace kaasu {

class gyro : public eng::Component {
public:
    int tilting = 0;          // copy of the preference `tilting` (0 = tilt steering)
    float gyropower = 0.0f;   // the device's acceleration along x

    void start() override;
    void update() override;
};

void registerGyro();

// The tilt input of the ride camera object, or 0 when it has no `gyro`.
float gyroPowerOf(const eng::GameObject& camera);

}  // namespace kaasu
