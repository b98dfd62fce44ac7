#pragma once
// Small helpers for physics tests: a world with a ground, boxes, stepping for a while.
#include <cmath>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_shape.h"
#include "engine/physics/physics_world.h"

namespace eng::test {

inline constexpr float kStep = 0.02f;

inline int stepsFor(float seconds) { return static_cast<int>(std::lround(seconds / kStep)); }

inline void run(PhysicsWorld& world, int steps) {
    for (int i = 0; i < steps; ++i) world.step();
}

// A static slab whose top face is the plane through `top` with the given tilt (radians about x).
inline PhysicsBody& addGround(PhysicsWorld& world, float top = 0.0f, float tiltAboutX = 0.0f, float friction = 0.6f) {
    BodySettings settings;
    settings.type = BodyType::Static;
    settings.rotation = glm::angleAxis(tiltAboutX, Vec3(1, 0, 0));
    settings.position = settings.rotation * Vec3(0.0f, -1.0f, 0.0f) + Vec3(0.0f, top + 0.0f, 0.0f);
    PhysicsBody& ground = world.createBody(settings);
    ShapeSettings slab;
    slab.size = Vec3(400.0f, 2.0f, 400.0f);
    slab.friction = friction;
    ground.createShape(slab);
    return ground;
}

inline PhysicsBody& addBox(PhysicsWorld& world, Vec3 position, Vec3 size = Vec3(1.0f), float mass = 1.0f,
                           BodyType type = BodyType::Dynamic) {
    BodySettings settings;
    settings.type = type;
    settings.position = position;
    settings.mass = mass;
    PhysicsBody& body = world.createBody(settings);
    ShapeSettings box;
    box.size = size;
    body.createShape(box);
    return body;
}

inline PhysicsSettings weightless() {
    PhysicsSettings settings;
    settings.gravity = Vec3(0.0f);
    return settings;
}

}  // namespace eng::test
