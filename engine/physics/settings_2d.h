#pragma once
// How the 2D world (Box2D) and its bodies, box colliders and joints are created. Angles are in
// degrees, angular speeds in degrees per second.
#include "engine/core/math.h"
#include "engine/physics/body_settings.h"

namespace eng {

class PhysicsBody2D;

struct Physics2DSettings {
    Vec2 gravity{0.0f, -9.81f};  // m/s²
    float fixedStep = 0.02f;     // seconds
    int velocityIterations = 8;
    int positionIterations = 3;
};

struct Body2DSettings {
    BodyType type = BodyType::Dynamic;
    Vec2 position{0.0f};         // metres
    float angle = 0.0f;          // degrees, counter-clockwise
    float mass = 1.0f;           // kilograms; 0 takes the mass from the colliders' density
    float gravityScale = 1.0f;
    float drag = 0.0f;           // 1/s, linear damping
    float angularDrag = 0.05f;   // 1/s
    bool fixedRotation = false;
    bool canSleep = true;
    Vec2 velocity{0.0f};         // m/s
    float angularVelocity = 0.0f; // degrees per second
    void* userData = nullptr;
};

struct Box2DShapeSettings {
    Vec2 size{1.0f};             // metres, edge lengths
    Vec2 offset{0.0f};           // metres, centre in the body's space
    float angle = 0.0f;          // degrees, in the body's space
    bool trigger = false;        // a sensor: reports overlaps, never pushes
    int layer = 0;               // 0..31, see LayerMatrix
    float density = 1.0f;        // kg/m², used when the body takes its mass from its colliders
    float friction = 0.4f;
    float bounce = 0.0f;
    void* userData = nullptr;
};

// Keeps two anchors at a distance with a spring.
struct SpringJoint2DSettings {
    PhysicsBody2D* bodyA = nullptr;   // required
    PhysicsBody2D* bodyB = nullptr;   // null: the world
    Vec2 anchorA{0.0f};               // metres, A's space
    Vec2 anchorB{0.0f};               // metres, B's space (world space without B)
    float distance = -1.0f;           // metres; below zero: the distance when created
    float stiffness = 100.0f;         // N/m
    float damping = 5.0f;             // N·s/m
    bool collideConnected = false;
    void* userData = nullptr;
};

// Lets B turn about an anchor on A.
struct HingeJoint2DSettings {
    PhysicsBody2D* bodyA = nullptr;   // required
    PhysicsBody2D* bodyB = nullptr;   // null: the world
    Vec2 anchor{0.0f};                // metres, A's space
    bool useLimits = false;
    float lowerAngle = -45.0f;        // degrees
    float upperAngle = 45.0f;         // degrees
    bool useMotor = false;
    float motorSpeed = 0.0f;          // degrees per second
    float maxMotorTorque = 0.0f;      // N·m
    bool collideConnected = false;
    void* userData = nullptr;
};

}  // namespace eng
