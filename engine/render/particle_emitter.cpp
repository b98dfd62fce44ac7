/*
 * Simulates particles on the CPU, from birth through motion to death. Each update first ages and
 * moves the live particles and drops the expired ones, then adds births, so a newborn is not moved
 * twice in its first step. All births, timed or requested through emit(), go through spawn(),
 * which enforces the particle cap and turns an emitter pose into a start position and velocity.
 * After that a particle lives in world space and no longer follows the emitter. Settings are read
 * at the time of use, so edits reach particles that are already flying.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr float standardGravity = 9.81f;   // m/s^2

Mat4 lerpPose(const Mat4& a, const Mat4& b, float t) {
    Mat4 m = b;
    m[3] = a[3] + (b[3] - a[3]) * t;   // position only; direction from the newer pose
    return m;
}

}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleSettings& s, std::uint64_t seed)
    : settings(s), random_(seed) {
    // The floor at 0 matters because a negative count cast to size_t would become a huge
    // reservation.
    particles_.reserve(static_cast<size_t>(std::max(settings.maxParticles, 0)));
}

void ParticleEmitter::play() {
    playing_ = true;
    time_ = 0.0f;
    pending_ = 0.0f;
}

void ParticleEmitter::stop() { playing_ = false; }

void ParticleEmitter::clear() { particles_.clear(); }

// Works whether or not the system is playing or its emission is on. Before the first update the
// pose is still the identity, so the particles appear at the world origin.
void ParticleEmitter::emit(int count) {
    for (int i = 0; i < count; ++i) spawn(pose_, 0.0f);
}

void ParticleEmitter::spawn(const Mat4& pose, float age) {
    if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
    // A direction inside the cone around +z, uniform over the cone's cap.
    const float cosMax = std::cos(glm::radians(std::clamp(settings.coneAngle, 0.0f, 180.0f)));
    // Equal steps in cosine cover equal areas of a sphere, so drawing the cosine evenly avoids
    // crowding near the axis. An angle of 0 gives cosMax 1 and straight flight; 90 gives 0, a
    // hemisphere.
    const float cosTheta = random_.range(cosMax, 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random_.range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const Vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    // The 3x3 part drops the translation, and normalizing below removes any scale, so a scaled
    // emitter does not change the start speed.
    Vec3 direction = glm::mat3(pose) * local;
    const float len = glm::length(direction);
    direction = len > 0.0f ? direction / len : Vec3(0.0f, 0.0f, 1.0f);

    Vec3 offset(0.0f);
    if (settings.radius > 0.0f) {
        // Rejection sampling in the unit ball: on average under two tries.
        for (int tries = 0; tries < 8; ++tries) {
            offset = Vec3(random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f));
            if (glm::dot(offset, offset) <= 1.0f) break;
        }
        offset *= settings.radius;
    }
    Particle p;
    p.velocity = direction * settings.startSpeed;
    p.position = Vec3(pose[3]) + offset + p.velocity * age;
    p.age = age;
    // Keeps the divisions by lifetime in sizeOf() and colorOf() away from zero.
    p.lifetime = std::max(settings.startLifetime, 1e-3f);
    particles_.push_back(p);
}

void ParticleEmitter::update(float dt, const Mat4& pose) {
    // On the first update there is no earlier pose, so both ends are the same and no trail is
    // drawn from the origin.
    const Mat4 previous = hasPose_ ? pose_ : pose;
    pose_ = pose;
    hasPose_ = true;
    if (settings.maxParticles > static_cast<int>(particles_.capacity()))
        particles_.reserve(static_cast<size_t>(settings.maxParticles));

    // Age and move; the dead are swapped out (order does not matter for drawing).
    const Vec3 gravity(0.0f, -standardGravity * settings.gravity, 0.0f);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put after the swap, because the particle moved into this slot has
            // not been aged yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }

    if (!playing_) return;
    const float cycleStart = time_;
    time_ += dt;
    float emitTime = dt;
    // Cuts the last step at the end of the cycle: with duration 5, a start at 4.9 and dt 0.25,
    // births cover only 0.1 s. The clamp needs dt to be at least 0.
    if (!settings.looping) emitTime = std::clamp(settings.duration - cycleStart, 0.0f, dt);
    if (emission_ && emitTime > 0.0f && settings.rate > 0.0f) {
        pending_ += settings.rate * emitTime;
        // At rate 10 and dt 0.25, pending_ reaches 2.5: two are born, with t 0.5 and 1 and ages
        // 0.125 and 0, and 0.5 is carried over.
        const int births = static_cast<int>(pending_);
        pending_ -= static_cast<float>(births);
        // Spread births over the step: along the path the emitter moved, and in age, so a fast
        // emitter leaves a line, not clumps.
        for (int k = 0; k < births; ++k) {
            const float t = (static_cast<float>(k) + 1.0f) / static_cast<float>(births);
            spawn(lerpPose(previous, pose, t), (1.0f - t) * emitTime);
        }
    }
    if (!settings.looping && time_ >= settings.duration && particles_.empty()) playing_ = false;
}

float ParticleEmitter::sizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // With startSize 2 and endSizeScale 0.5, a particle halfway through its life measures 2 * (1 -
    // 0.25) = 1.5.
    return settings.startSize * (1.0f + (settings.endSizeScale - 1.0f) * t);
}

Color ParticleEmitter::colorOf(const Particle& p) const {
    Color c = settings.startColor;
    if (settings.fadeOut) c.a *= 1.0f - std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return c;
}

}  // namespace eng
