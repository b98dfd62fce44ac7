#pragma once
// Particles from the object's position, flying out along its +z in a cone, in world space.
// Moved once a frame by the render system with the frame's scaled time.
#include "engine/core/component.h"
#include "engine/render/particle_emitter.h"

namespace eng {

class ParticleSystem : public Component {
public:
    // Content (see ParticleSettings for units).
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;
    bool emission = true;          // false: a playing system makes no new particles
    float rate = 10.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    float endSizeScale = 1.0f;
    float startLifetime = 5.0f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool fadeOut = true;
    float gravity = 0.0f;
    float coneAngle = 25.0f;
    float radius = 0.0f;
    int maxParticles = 1000;
    bool additive = false;

    void awake() override;
    void onDisable() override;

    void play() { emitter_.play(); }
    void stop() { emitter_.stop(); }
    void clear() { emitter_.clear(); }
    bool isPlaying() const { return emitter_.isPlaying(); }
    void emit(int count);
    int particleCount() const { return emitter_.count(); }

    // Moves the particles on by dt seconds (the render system calls it).
    void step(float dt);
    const ParticleEmitter& emitter() const { return emitter_; }

private:
    void applySettings();
    ParticleEmitter emitter_;
};

}  // namespace eng
