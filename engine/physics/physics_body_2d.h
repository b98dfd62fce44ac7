/*
 * Declares the handles through which callers use a Box2D body and its boxes. Private constructors
 * leave creation to the classes themselves and their friends, and deleted copies keep each wrapper
 * at one address, which Box2D stores as user data. Pose, velocity, mass and sleep state are read
 * from Box2D at each call, while type, layer and size come from fields kept here.
 */
#pragma once
// A body of the 2D world, and the box colliders on it. Created by PhysicsWorld2D::createBody and
// PhysicsBody2D::createBox. Forces act at the next step.
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/settings_2d.h"

class b2Body;
class b2Fixture;

namespace eng {

class PhysicsWorld2D;
class PhysicsBody2D;

class PhysicsShape2D {
public:
    PhysicsShape2D(const PhysicsShape2D&) = delete;
    PhysicsShape2D& operator=(const PhysicsShape2D&) = delete;

    PhysicsBody2D& body() const { return *body_; }
    bool isTrigger() const;
    void setTrigger(bool trigger);
    int layer() const { return layer_; }
    Vec2 size() const { return size_; }
    void* userData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

private:
    friend class PhysicsBody2D;
    friend class PhysicsWorld2D;
    PhysicsShape2D(PhysicsBody2D& body, const Box2DShapeSettings& settings);

    PhysicsBody2D* body_ = nullptr;
    // Belongs to Box2D, which frees it in destroyShape or together with the body.
    b2Fixture* fixture_ = nullptr;
    int layer_ = 0;
    Vec2 size_{1.0f};
    void* userData_ = nullptr;
};

class PhysicsBody2D {
public:
    ~PhysicsBody2D();
    PhysicsBody2D(const PhysicsBody2D&) = delete;
    PhysicsBody2D& operator=(const PhysicsBody2D&) = delete;

    PhysicsWorld2D& world() const { return *world_; }
    BodyType type() const { return type_; }
    void setType(BodyType type);
    void* userData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

    // The reference survives later calls, since each shape has its own allocation; it ends with
    // destroyShape or the body.
    PhysicsShape2D& createBox(const Box2DShapeSettings& settings);
    void destroyShape(PhysicsShape2D& shape);
    std::span<PhysicsShape2D* const> shapes() const { return shapeList_; }

    Vec2 position() const;
    float angle() const;  // degrees
    void setPose(Vec2 position, float angleDegrees);
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);
    float mass() const;
    void setMass(float kilograms);  // 0: from the colliders' density
    float gravityScale() const;
    void setGravityScale(float scale);

    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void addTorque(float torque, ForceMode mode = ForceMode::Force);

    bool isSleeping() const;

private:
    friend class PhysicsWorld2D;
    friend class PhysicsShape2D;
    friend class PhysicsJoint2D;
    PhysicsBody2D(PhysicsWorld2D& world, const Body2DSettings& settings);
    void refreshMass();

    PhysicsWorld2D* world_ = nullptr;
    b2Body* body_ = nullptr;
    BodyType type_ = BodyType::Dynamic;
    // The requested mass, reapplied after collider changes; it has effect only on dynamic bodies
    // and when above zero.
    float mass_ = 1.0f;
    void* userData_ = nullptr;
    std::vector<std::unique_ptr<PhysicsShape2D>> shapes_;
    // Mirrors shapes_ in the same order so that shapes() can return plain pointers. Both must
    // change together, and adding or removing a shape invalidates spans taken earlier.
    std::vector<PhysicsShape2D*> shapeList_;
};

}  // namespace eng
