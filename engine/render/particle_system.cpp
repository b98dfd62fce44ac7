#include "engine/render/particle_system.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace eng {

void ParticleSystem::awake() {
    // Seeded from the world's source: a headless run scatters its particles the same way each time.
    emitter_ = ParticleEmitter({}, world().random().next());
    applySettings();
    world().system<RenderSystem>().add(*this);
    if (playOnAwake) emitter_.play();
}

void ParticleSystem::onDisable() { emitter_.clear(); }

void ParticleSystem::applySettings() {
    ParticleSettings& s = emitter_.settings;
    s.looping = looping;
    s.duration = duration;
    s.rate = rate;
    s.startSpeed = startSpeed;
    s.startSize = startSize;
    s.endSizeScale = endSizeScale;
    s.startLifetime = startLifetime;
    s.startColor = startColor;
    s.fadeOut = fadeOut;
    s.gravity = gravity;
    s.coneAngle = coneAngle;
    s.radius = radius;
    s.maxParticles = maxParticles;
    s.additive = additive;
    emitter_.setEmission(emission);
}

void ParticleSystem::emit(int count) {
    applySettings();
    emitter_.emit(count);
}

void ParticleSystem::step(float dt) {
    applySettings();   // fields may have changed in game code since the last frame
    emitter_.update(dt, transform().localToWorldMatrix());
}

}  // namespace eng
