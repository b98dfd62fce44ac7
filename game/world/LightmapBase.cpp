/*
 * Registers a component that carries one number, `lightmapId`, under its field name.
 */
#include "game/world/LightmapBase.h"

#include "engine/core/registry.h"

namespace kaasu {

void registerLightmapBase() {
    eng::Registry::instance()
        .component<LightmapBase>("LightmapBase")
        .field("lightmapId", &LightmapBase::lightmapId);
}

}  // namespace kaasu
