/*
 * Turns shadow resolution settings into map sizes and names, and registers each light and scene
 * lighting component with the world's RenderSystem when it awakes.
 */
#include "engine/render/light_component.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace eng {

int shadowMapTexels(ShadowResolution r) {
    switch (r) {
    case ShadowResolution::Low: return 512;
    case ShadowResolution::Medium: return 1024;
    case ShadowResolution::High: return 2048;
    case ShadowResolution::VeryHigh: return 4096;
    }
    // Only a value outside the four enumerators gets here; it counts as High.
    return 2048;
}

const char* shadowResolutionName(ShadowResolution r) {
    switch (r) {
    case ShadowResolution::Low: return "low";
    case ShadowResolution::Medium: return "medium";
    case ShadowResolution::High: return "high";
    case ShadowResolution::VeryHigh: return "veryHigh";
    }
    return "high";
}

void Light::awake() { world().system<RenderSystem>().add(*this); }

void SceneLighting::awake() { world().system<RenderSystem>().add(*this); }

}  // namespace eng
