#pragma once
// LightmapBase: holds its object's lightmap index for the scene's lighting set-up; no behaviour.
#include "engine/core/component.h"

namespace kaasu {

class LightmapBase : public eng::Component {
public:
    int lightmapId = 0;
};

void registerLightmapBase();

}  // namespace kaasu
