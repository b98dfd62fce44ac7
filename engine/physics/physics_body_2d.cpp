/*
 * Wraps Box2D bodies and box fixtures in engine types, turning degrees into Box2D's radians on the
 * way in and back on the way out. Box2D holds the live pose, velocity and damping; the wrapper
 * keeps the type, the requested mass, the user data and the shapes. Creating or destroying a
 * collider, changing the type and setting the mass end in refreshMass, since Box2D's own mass
 * comes from fixture density and would otherwise replace the requested one.
 */
#include "engine/physics/physics_body_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <stdexcept>

#include "engine/physics/physics_world_2d.h"

namespace eng {
namespace {

b2BodyType toBox2d(BodyType type) {
    switch (type) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: return b2_dynamicBody;
    }
    return b2_dynamicBody;
}

b2Vec2 toB2(Vec2 v) { return b2Vec2(v.x, v.y); }
Vec2 toVec2(const b2Vec2& v) { return Vec2(v.x, v.y); }

}  // namespace

PhysicsShape2D::PhysicsShape2D(PhysicsBody2D& body, const Box2DShapeSettings& settings)
    : body_(&body), layer_(settings.layer), size_(settings.size), userData_(settings.userData) {
    b2PolygonShape box;
    // Half extents are held at 0.005 or more, because a flat box is not a valid polygon: a size of
    // (2, 0) becomes half extents (1, 0.005). size_ keeps the size as requested.
    const Vec2 half = glm::max(settings.size * 0.5f, Vec2(0.005f));
    box.SetAsBox(half.x, half.y, toB2(settings.offset), glm::radians(settings.angle));
    b2FixtureDef def;
    def.shape = &box;
    def.density = settings.density;
    def.friction = settings.friction;
    def.restitution = settings.bounce;
    def.isSensor = settings.trigger;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    // CreateFixture copies the polygon, so the local box may go out of scope here.
    fixture_ = body.body_->CreateFixture(&def);
}

bool PhysicsShape2D::isTrigger() const { return fixture_->IsSensor(); }
void PhysicsShape2D::setTrigger(bool trigger) { fixture_->SetSensor(trigger); }

PhysicsBody2D::PhysicsBody2D(PhysicsWorld2D& world, const Body2DSettings& settings)
    : world_(&world), type_(settings.type), mass_(settings.mass), userData_(settings.userData) {
    b2BodyDef def;
    def.type = toBox2d(settings.type);
    def.position = toB2(settings.position);
    def.angle = glm::radians(settings.angle);
    def.linearVelocity = toB2(settings.velocity);
    def.angularVelocity = glm::radians(settings.angularVelocity);
    def.linearDamping = settings.drag;
    def.angularDamping = settings.angularDrag;
    def.gravityScale = settings.gravityScale;
    def.fixedRotation = settings.fixedRotation;
    def.allowSleep = settings.canSleep;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = world.box2d().CreateBody(&def);
}

// DestroyBody also frees the fixtures, so the shape wrappers released afterwards have nothing left
// to destroy.
PhysicsBody2D::~PhysicsBody2D() {
    if (body_) world_->box2d().DestroyBody(body_);
}

// type_ has to change before refreshMass reads it. Box2D recomputes the mass inside SetType, so a
// body turned dynamic needs its requested mass applied again.
void PhysicsBody2D::setType(BodyType type) {
    type_ = type;
    body_->SetType(toBox2d(type));
    refreshMass();
}

PhysicsShape2D& PhysicsBody2D::createBox(const Box2DShapeSettings& settings) {
    shapes_.push_back(std::unique_ptr<PhysicsShape2D>(new PhysicsShape2D(*this, settings)));
    shapeList_.push_back(shapes_.back().get());
    refreshMass();
    return *shapes_.back();
}

void PhysicsBody2D::destroyShape(PhysicsShape2D& shape) {
    const auto it = std::find_if(shapes_.begin(), shapes_.end(), [&](const auto& s) { return s.get() == &shape; });
    if (it == shapes_.end()) throw std::invalid_argument("physics 2D: destroyShape: the shape is not on this body");
    // Runs first, while both the wrapper and its fixture still exist.
    world_->forget(shape);
    world_->quiet_ = true;  // Box2D ends the shape's contacts as it goes
    body_->DestroyFixture(shape.fixture_);
    world_->quiet_ = false;
    // The raw pointer goes before the owning one, because erasing from shapes_ frees the shape and
    // leaves the reference dangling.
    std::erase(shapeList_, &shape);
    shapes_.erase(it);
    refreshMass();
}

// Fits Box2D's mass to mass_ while keeping the centre of mass that the fixtures give. With mass_
// at 10 and fixtures weighing 2, the scale is 5 and the inertia grows fivefold. A mass_ of zero or
// less leaves the density result in place.
void PhysicsBody2D::refreshMass() {
    // Starts again from the fixtures, so that an earlier override is not taken for their mass.
    body_->ResetMassData();
    if (type_ != BodyType::Dynamic || mass_ <= 0.0f) return;
    b2MassData data;
    body_->GetMassData(&data);
    if (data.mass > 0.0f) {
        const float scale = mass_ / data.mass;
        data.I *= scale;
    } else {
        // A square's inertia is m(1² + 1²)/12, so 6 kg gives 1 kg·m².
        data.I = mass_ / 6.0f;  // no colliders: a one-metre square
    }
    data.mass = mass_;
    body_->SetMassData(&data);
}

Vec2 PhysicsBody2D::position() const { return toVec2(body_->GetPosition()); }
float PhysicsBody2D::angle() const { return glm::degrees(body_->GetAngle()); }
void PhysicsBody2D::setPose(Vec2 position, float angleDegrees) {
    body_->SetTransform(toB2(position), glm::radians(angleDegrees));
    // SetTransform does not wake a body, and one asleep would hang at its new place.
    body_->SetAwake(true);
}
Vec2 PhysicsBody2D::velocity() const { return toVec2(body_->GetLinearVelocity()); }
void PhysicsBody2D::setVelocity(Vec2 velocity) { body_->SetLinearVelocity(toB2(velocity)); }
float PhysicsBody2D::angularVelocity() const { return glm::degrees(body_->GetAngularVelocity()); }
void PhysicsBody2D::setAngularVelocity(float degreesPerSecond) { body_->SetAngularVelocity(glm::radians(degreesPerSecond)); }
// The mass in effect, not mass_: zero for static and kinematic bodies.
float PhysicsBody2D::mass() const { return body_->GetMass(); }
void PhysicsBody2D::setMass(float kilograms) {
    mass_ = kilograms;
    refreshMass();
}
float PhysicsBody2D::gravityScale() const { return body_->GetGravityScale(); }
void PhysicsBody2D::setGravityScale(float scale) {
    body_->SetGravityScale(scale);
    // Without this a sleeping body would ignore the new gravity until something else woke it.
    body_->SetAwake(true);
}
bool PhysicsBody2D::isSleeping() const { return !body_->IsAwake(); }

// Box2D takes only forces and impulses, so the two modes that ignore mass are multiplied by it
// first: a VelocityChange of 3 on a 2 kg body is an impulse of 6. Forces gather until the step,
// while impulses show in velocity() at once.
void PhysicsBody2D::addForce(Vec2 force, ForceMode mode) {
    if (type_ != BodyType::Dynamic) return;
    const float m = body_->GetMass();
    switch (mode) {
    case ForceMode::Force: body_->ApplyForceToCenter(toB2(force), true); break;
    case ForceMode::Acceleration: body_->ApplyForceToCenter(toB2(force * m), true); break;
    case ForceMode::Impulse: body_->ApplyLinearImpulseToCenter(toB2(force), true); break;
    case ForceMode::VelocityChange: body_->ApplyLinearImpulseToCenter(toB2(force * m), true); break;
    }
}

// Follows addForce with inertia in place of mass. Acceleration and VelocityChange amounts are in
// radians, unlike the degrees of setAngularVelocity.
void PhysicsBody2D::addTorque(float torque, ForceMode mode) {
    if (type_ != BodyType::Dynamic) return;
    const float inertia = body_->GetInertia();
    switch (mode) {
    case ForceMode::Force: body_->ApplyTorque(torque, true); break;
    case ForceMode::Acceleration: body_->ApplyTorque(torque * inertia, true); break;
    case ForceMode::Impulse: body_->ApplyAngularImpulse(torque, true); break;
    case ForceMode::VelocityChange: body_->ApplyAngularImpulse(torque * inertia, true); break;
    }
}

}  // namespace eng
