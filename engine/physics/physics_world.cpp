/*
 * Owns the 3D bodies, wheels and joints and advances them through Bullet one fixed step at a time.
 * Bodies sit in two arrays that share an index, with further lists of the moving and the wheeled
 * ones, and the create and destroy calls keep these in line. step() readies the moving bodies,
 * runs the wheels, lets Bullet advance and then gathers the contacts that the event getters
 * expose.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <stdexcept>

#include "engine/physics/bullet_bridge.h"
#include "engine/physics/collision_filter.h"
#include "engine/physics/dynamics_world.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_joint.h"
#include "engine/physics/physics_shape.h"
#include "engine/physics/physics_wheel.h"
#include "engine/physics/wheel_solver.h"

namespace eng {

// Bullet's parts keep raw pointers to each other, and C++ initialises members in declaration
// order, so the class must declare configuration before dispatcher, and dispatcher, broadphase and
// solver before dynamics_.
PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : settings_(settings),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get())),
      filter_(std::make_unique<BroadphaseFilter>()),
      contacts_(std::make_unique<ContactTracker>()),
      wheelSolver_(std::make_unique<WheelSolver>(*this, settings.wheelIterations)) {
    installCollisionCallbacks();
    dynamics_->setGravity(bullet::toBt(settings_.gravity));
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    dynamics_->setForceUpdateAllAabbs(false);  // static colliders are updated when they are moved
    dynamics_->getSolverInfo().m_numIterations = settings_.solverIterations;
}

PhysicsWorld::~PhysicsWorld() {
    // Joints and wheels refer to bodies, so they go first. Clearing here also means the Bullet
    // world still exists meanwhile.
    joints_.clear();
    wheels_.clear();
    bodies_.clear();
}

void PhysicsWorld::setGravity(Vec3 gravity) {
    settings_.gravity = gravity;
    dynamics_->setGravity(bullet::toBt(gravity));
    // Bullet's world call passes over sleeping bodies, so each dynamic body that uses gravity is
    // set here and woken; otherwise it would stay at rest.
    for (PhysicsBody* body : moving_)
        if (body->type() == BodyType::Dynamic && body->useGravity()) {
            body->rigid_->setGravity(bullet::toBt(gravity));
            body->wakeUp();
        }
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (layers_.collides(a, b) == collide) return;
    layers_.setCollides(a, b, collide);
    repairAll();
}

void PhysicsWorld::repairAll() {
    for (PhysicsBody* body : bodyList_) {
        body->refreshLayers();
        // Bullet asks the overlap filter when a pair forms, so existing pairs keep their old
        // answer. Removing and adding an object again makes its pairs anew under the changed
        // matrix.
        if (body->rigidInWorld_) {
            body->removeRigidFromWorld();
            body->addRigidToWorld();
        }
        for (PhysicsShape* shape : body->shapes())
            if (shape->objectInWorld_) {
                dynamics_->removeCollisionObject(shape->object_.get());
                dynamics_->addCollisionObject(shape->object_.get());
            }
    }
}

// Bodies, wheels, joints ---------------------------------------------------------------------

PhysicsBody& PhysicsWorld::createBody(const BodySettings& settings) {
    bodies_.push_back(std::unique_ptr<PhysicsBody>(new PhysicsBody(*this, nextId(), settings)));
    PhysicsBody& body = *bodies_.back();
    body.worldIndex_ = bodyList_.size();
    bodyList_.push_back(&body);
    if (body.moving()) addMoving(body);
    return body;
}

void PhysicsWorld::destroyBody(PhysicsBody& body) {
    if (body.world_ != this || body.worldIndex_ >= bodyList_.size() || bodyList_[body.worldIndex_] != &body)
        throw std::invalid_argument("physics: destroyBody: the body is not in this world");
    while (!body.wheels_.empty()) destroyWheel(*body.wheels_.back());
    while (!body.joints_.empty()) destroyJoint(*body.joints_.back());
    forgetContacts(body);
    if (body.moving()) removeMoving(body);
    const std::size_t index = body.worldIndex_;
    // The last body fills the gap: of four bodies, destroying index 1 moves body 3 there and sets
    // its worldIndex_ to 1. doomed delays the destructor until the lists are in order again.
    std::unique_ptr<PhysicsBody> doomed = std::move(bodies_[index]);
    bodies_[index] = std::move(bodies_.back());
    bodies_.pop_back();
    bodyList_[index] = bodyList_.back();
    bodyList_.pop_back();
    if (index < bodyList_.size()) bodyList_[index]->worldIndex_ = index;
}

void PhysicsWorld::addMoving(PhysicsBody& body) {
    body.movingIndex_ = moving_.size();
    moving_.push_back(&body);
}

void PhysicsWorld::removeMoving(PhysicsBody& body) {
    // The body must be in moving_, as its index is used unchecked. The last entry takes its slot,
    // so order is not kept.
    const std::size_t index = body.movingIndex_;
    moving_[index] = moving_.back();
    moving_.pop_back();
    if (index < moving_.size()) moving_[index]->movingIndex_ = index;
}

PhysicsWheel& PhysicsWorld::createWheel(PhysicsBody& body, const WheelSettings& settings) {
    wheels_.push_back(std::unique_ptr<PhysicsWheel>(new PhysicsWheel(body, settings)));
    PhysicsWheel& wheel = *wheels_.back();
    // wheeled_ holds a body once, however many wheels it has: it enters with the first and leaves
    // with the last.
    if (body.wheels_.empty()) wheeled_.push_back(&body);
    body.wheels_.push_back(&wheel);
    return wheel;
}

void PhysicsWorld::destroyWheel(PhysicsWheel& wheel) {
    PhysicsBody& body = wheel.body();
    std::erase(body.wheels_, &wheel);
    if (body.wheels_.empty()) std::erase(wheeled_, &body);
    std::erase_if(wheels_, [&](const auto& w) { return w.get() == &wheel; });
}

PhysicsJoint& PhysicsWorld::createJoint(const JointSettings& settings) {
    joints_.push_back(std::unique_ptr<PhysicsJoint>(new PhysicsJoint(settings)));
    PhysicsJoint& joint = *joints_.back();
    // bodyA is required and not checked for null; without a bodyB only bodyA lists the joint.
    settings.bodyA->joints_.push_back(&joint);
    if (settings.bodyB) settings.bodyB->joints_.push_back(&joint);
    return joint;
}

void PhysicsWorld::destroyJoint(PhysicsJoint& joint) {
    std::erase(joint.bodyA().joints_, &joint);
    if (PhysicsBody* b = joint.tryBodyB()) std::erase(b->joints_, &joint);
    std::erase_if(joints_, [&](const auto& j) { return j.get() == &joint; });
}

// A collider or body about to go: no event and no wheel may still point at it.
void PhysicsWorld::forgetContacts(const PhysicsShape& shape) {
    contacts_->forget(shape);
    for (auto& wheel : wheels_)
        if (wheel->contact_.shape == &shape) {
            // grounded_ stays as it was, so tryGroundHit can return a contact with a null shape
            // until the wheel is next updated.
            wheel->contact_.shape = nullptr;
            wheel->groundBody_ = nullptr;
        }
}

void PhysicsWorld::forgetContacts(const PhysicsBody& body) {
    contacts_->forget(body);
    // A wheel resting on one of the body's shapes (static ground included, which sets no ground
    // body) must not keep pointing at a shape that is about to go.
    for (auto& wheel : wheels_) {
        if (wheel->groundBody_ == &body) wheel->groundBody_ = nullptr;
        if (wheel->contact_.shape && &wheel->contact_.shape->body() == &body) wheel->contact_.shape = nullptr;
    }
}

// The step -----------------------------------------------------------------------------------

void PhysicsWorld::step() {
    const float dt = settings_.fixedStep;
    // moving_ is walked directly, so nothing called from these loops may add or remove a moving
    // body.
    for (PhysicsBody* body : moving_) body->beginStep(dt);
    wheelSolver_->run(wheeled_, dt);
    for (PhysicsBody* body : moving_) {
        body->finishStep();
        if (body->isActive() && !body->isSleeping()) body->placeTriggers();
    }
    // Step and substep lengths are equal, so Bullet takes exactly one substep: with dt 0.02 it
    // advances 0.02 and carries nothing over.
    dynamics_->stepSimulation(dt, 1, dt);
    for (PhysicsBody* body : moving_) body->afterStep();
    contacts_->gather(*dispatcher_);
    ++stepCount_;
}

std::span<const CollisionEvent> PhysicsWorld::collisionEvents() const { return contacts_->collisions(); }
std::span<const TriggerContact> PhysicsWorld::triggerEvents() const { return contacts_->triggers(); }
std::span<const ContactPoint> PhysicsWorld::contactPoints() const { return contacts_->points(); }

std::span<const ContactPoint> PhysicsWorld::contactPoints(const CollisionEvent& event) const {
    const auto all = contacts_->points();
    // An event whose range does not fit the current points gets an empty span: first 4 and count 3
    // need 7 points, so 6 are too few.
    if (event.firstPoint + event.pointCount > all.size()) return {};
    return all.subspan(event.firstPoint, event.pointCount);
}

}  // namespace eng
