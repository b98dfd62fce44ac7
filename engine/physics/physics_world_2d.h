#pragma once
// The 2D world on Box2D, beside the 3D one, for the few flat parts of the game. One fixed step
// at a time; collision and trigger events of the step are collected in reused buffers.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/contact_events.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/settings_2d.h"

class b2World;
class b2Joint;

namespace eng {

class PhysicsBody2D;
class PhysicsShape2D;
class PhysicsJoint2D;

// Two colliders that began touching, go on touching or stopped touching in the last step.
struct ContactEvent2D {
    ContactPhase phase = ContactPhase::Enter;
    bool trigger = false;              // one of them is a trigger
    PhysicsShape2D* a = nullptr;
    PhysicsShape2D* b = nullptr;
    Vec2 point{0.0f};                  // world, the first contact point (not for triggers or exits)
    Vec2 normal{0.0f};                 // unit, from a towards b
    Vec2 relativeVelocity{0.0f};       // m/s, b's velocity relative to a's
};

class PhysicsJoint2D {
public:
    PhysicsJoint2D(const PhysicsJoint2D&) = delete;
    PhysicsJoint2D& operator=(const PhysicsJoint2D&) = delete;
    PhysicsBody2D& bodyA() const { return *bodyA_; }
    PhysicsBody2D* tryBodyB() const { return bodyB_; }
    void* userData() const { return userData_; }
    float hingeAngle() const;  // degrees, hinge joints

private:
    friend class PhysicsWorld2D;
    PhysicsJoint2D() = default;
    b2Joint* joint_ = nullptr;
    PhysicsBody2D* bodyA_ = nullptr;
    PhysicsBody2D* bodyB_ = nullptr;
    bool hinge_ = false;
    void* userData_ = nullptr;
};

class PhysicsWorld2D {
public:
    explicit PhysicsWorld2D(const Physics2DSettings& settings = {});
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    float fixedStep() const { return settings_.fixedStep; }
    const LayerMatrix& layers() const { return layers_; }
    void setLayerCollision(int a, int b, bool collide);

    // Destroying a body destroys its colliders and joints and reports no exit events.
    PhysicsBody2D& createBody(const Body2DSettings& settings);
    void destroyBody(PhysicsBody2D& body);
    PhysicsJoint2D& createSpringJoint(const SpringJoint2DSettings& settings);
    PhysicsJoint2D& createHingeJoint(const HingeJoint2DSettings& settings);
    void destroyJoint(PhysicsJoint2D& joint);

    void step();
    std::span<const ContactEvent2D> events() const { return events_; }

private:
    friend class PhysicsBody2D;
    friend class PhysicsShape2D;
    class Listener;

    b2World& box2d() const { return *world_; }
    void forget(const PhysicsShape2D& shape);
    void jointCreated(PhysicsJoint2D& joint);

    Physics2DSettings settings_;
    LayerMatrix layers_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::vector<std::unique_ptr<PhysicsBody2D>> bodies_;
    std::vector<std::unique_ptr<PhysicsJoint2D>> joints_;
    std::vector<ContactEvent2D> events_;
    std::vector<const void*> begun_;   // contacts that began in this step, sorted
    bool quiet_ = false;               // no events while Box2D tears contacts down on destroy
};

}  // namespace eng
