#pragma once
// Skidmarks: the skid-mark manager on the object "Skidmarks". After a spawn `testtt` gives every
// wheel collider of the scene that has none its skid-mark layer, so a new bike marks the ground.
#include "engine/core/component.h"

namespace kaasu {

class Skidmarks : public eng::Component {
public:
    void testtt();
};

void registerSkidmarks();

}  // namespace kaasu
