#pragma once
// A CPU particle system: particles are born at the emitter, fly in world space and are drawn as
// camera-facing squares. The owner calls update() once a frame with the emitter's pose.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace eng {

struct ParticleSettings {
    bool looping = true;
    float duration = 5.0f;         // seconds one cycle emits for when not looping
    float rate = 10.0f;            // particles per second while emitting
    float startSpeed = 5.0f;       // metres per second
    float startSize = 1.0f;        // metres (edge of the square)
    float endSizeScale = 1.0f;     // size at the end of life, times startSize
    float startLifetime = 5.0f;    // seconds
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool fadeOut = true;           // alpha falls linearly to 0 over a particle's life
    float gravity = 0.0f;          // multiples of 9.81 m/s^2 pulling down
    float coneAngle = 25.0f;       // degrees: spread around the emitter's +z
    float radius = 0.0f;           // metres: particles start anywhere within this ball
    int maxParticles = 1000;       // live particles at most; further births are dropped
    bool additive = false;         // blending: add light (sparks, fire) instead of covering (smoke)
};

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0.0f;        // seconds
    float lifetime = 1.0f;   // seconds
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(const ParticleSettings& settings = {}, std::uint64_t seed = 1);

    // Free to change at any time; a larger maxParticles takes effect at the next update.
    ParticleSettings settings;

    // Starts (or restarts) a cycle. A stopped system keeps its live particles until they die.
    void play();
    void stop();
    // Removes every live particle.
    void clear();
    // True from play() until stop(), or until a non-looping cycle has ended and its particles died.
    bool isPlaying() const { return playing_; }

    // Emission switch: a playing system with emission off moves its particles but makes no new ones.
    void setEmission(bool on) { emission_ = on; }
    bool emission() const { return emission_; }

    // Births `count` particles at once at the last pose given to update().
    void emit(int count);

    // Advances by dt seconds with the emitter now at `pose` (world matrix).
    void update(float dt, const Mat4& pose);

    std::span<const Particle> particles() const { return particles_; }
    int count() const { return static_cast<int>(particles_.size()); }

    // Size and colour of a particle at its age.
    float sizeOf(const Particle& p) const;
    Color colorOf(const Particle& p) const;

private:
    void spawn(const Mat4& pose, float age);

    std::vector<Particle> particles_;
    Random random_;
    Mat4 pose_{1.0f};
    bool hasPose_ = false;
    bool playing_ = false;
    bool emission_ = true;
    float time_ = 0.0f;          // seconds into the current cycle
    float pending_ = 0.0f;       // fractional births carried to the next update
};

}  // namespace eng
