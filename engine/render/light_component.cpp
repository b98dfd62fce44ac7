/*
 * Lights and scene lighting add themselves to the world's RenderSystem when they awake.
 */
#include "engine/render/light_component.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace eng {

void Light::awake() { world().system<RenderSystem>().add(*this); }

void SceneLighting::awake() { world().system<RenderSystem>().add(*this); }

}  // namespace eng
