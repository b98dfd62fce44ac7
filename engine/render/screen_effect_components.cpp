/*
 * Registers each effect component with the render system on waking and copies its fields into the
 * plain effect struct.
 */
#include "engine/render/screen_effect_components.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace eng {

void BrokenGlass::awake() { world().system<RenderSystem>().add(*this); }
void TunnelVision::awake() { world().system<RenderSystem>().add(*this); }
void RadialBlur::awake() { world().system<RenderSystem>().add(*this); }

BrokenGlassEffect BrokenGlass::effect() const {
    // Enabled is fixed at true, so whether the component should show must be settled before this
    // snapshot is used.
    return {true, impact, static_cast<std::uint64_t>(seed), cracks, lineWidth, color};
}

TunnelVisionEffect TunnelVision::effect() const { return {true, intensity, softness, color}; }

RadialBlurEffect RadialBlur::effect() const { return {true, strength, center, samples}; }

}  // namespace eng
