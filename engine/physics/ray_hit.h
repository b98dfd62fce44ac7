#pragma once
// Ray and sphere cast queries against a PhysicsWorld.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/physics/layer_matrix.h"

namespace eng {

class PhysicsBody;
class PhysicsShape;

struct RayQuery {
    std::uint32_t layerMask = kAllLayers;   // bit n set: colliders on layer n can be hit
    bool hitTriggers = false;               // triggers are skipped unless asked for
    const PhysicsBody* ignoreBody = nullptr; // e.g. the caster itself
};

struct RayHit {
    Vec3 point{0.0f};         // world
    Vec3 normal{0.0f};        // surface normal at the hit, world
    float distance = 0.0f;    // metres from the origin along the direction
    PhysicsShape* shape = nullptr;
    PhysicsBody* body = nullptr;
};

}  // namespace eng
