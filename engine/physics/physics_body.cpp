/*
 * Wraps one Bullet rigid body for dynamic and kinematic bodies; a static body has no rigid_ and
 * keeps its pose in staticPosition_ and staticRotation_. Bullet places a rigid body by its centre
 * of mass while callers use the object's origin, so poses are converted through centerOfMass_ on
 * the way in and out. Changes to shapes, centre of mass or active state go through rebuild(),
 * which takes the rigid body out of the world, refits shape and mass, and puts it back. Forces are
 * summed here as pending impulses and velocity changes rather than applied at once.
 */
#include "engine/physics/physics_body.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/physics/bullet_bridge.h"
#include "engine/physics/physics_joint.h"
#include "engine/physics/physics_shape.h"
#include "engine/physics/physics_wheel.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_inertia.h"

namespace eng {
namespace {

constexpr float kMinMass = 1e-4f;  // kilograms; Bullet treats zero mass as static

// Gives 0 for a frozen axis and 1 for a free one. Bullet applies this factor to forces and
// impulses but not to a velocity set directly, so the setters multiply by it themselves: with Y
// frozen, (3, 4, 5) becomes (3, 0, 5).
Vec3 linearFactorOf(Constraints c) {
    return Vec3(hasAny(c, Constraints::FreezePositionX) ? 0.0f : 1.0f,
                hasAny(c, Constraints::FreezePositionY) ? 0.0f : 1.0f,
                hasAny(c, Constraints::FreezePositionZ) ? 0.0f : 1.0f);
}

// A quaternion and its negative are the same rotation, so w may be near 1 or -1. The offset limit
// is squared, which makes it a micrometre.
bool isIdentityPose(Vec3 offset, Quat rotation) {
    return glm::dot(offset, offset) < 1e-12f && std::fabs(std::fabs(rotation.w) - 1.0f) < 1e-7f;
}

}  // namespace

PhysicsBody::PhysicsBody(PhysicsWorld& world, std::uint32_t id, const BodySettings& settings)
    : world_(&world),
      id_(id),
      type_(settings.type),
      userData_(settings.userData),
      staticPosition_(settings.position),
      staticRotation_(glm::normalize(settings.rotation)),
      mass_(std::max(settings.mass, kMinMass)),
      drag_(settings.drag),
      angularDrag_(settings.angularDrag),
      maxAngularVelocity_(settings.maxAngularVelocity),
      useGravity_(settings.useGravity),
      canSleep_(settings.canSleep),
      sleepSpeed_(settings.sleepSpeed),
      sleepAngularSpeed_(settings.sleepAngularSpeed),
      continuous_(settings.continuousCollision),
      staticContacts_(settings.staticContacts),
      constraints_(settings.constraints) {
    // Must come before createRigid(), which reads inertia_ and centerOfMass_.
    refreshMass();
    if (moving()) {
        createRigid(settings.position, glm::normalize(settings.rotation));
        // The starting velocities apply to dynamic bodies; a kinematic one begins at rest.
        if (type_ == BodyType::Dynamic) {
            const Vec3 factor = linearFactorOf(constraints_);
            rigid_->setLinearVelocity(bullet::toBt(settings.velocity * factor));
            rigid_->setAngularVelocity(bullet::toBt(settings.angularVelocity));
        }
        addRigidToWorld();
    }
    captureAttitude();
}

// The rigid body leaves the world before anything is freed, because the world refers to it by raw
// pointer and its collision shape may belong to one of shapes_.
PhysicsBody::~PhysicsBody() {
    removeRigidFromWorld();
    shapes_.clear();  // their standalone objects leave the world first
    rigid_.reset();
    compound_.reset();
}

// Starts with an empty compound as a placeholder shape until rebuild() installs the real one.
// There is no motion state, so the pose is read straight from the rigid body's world transform.
void PhysicsBody::createRigid(Vec3 position, Quat rotation) {
    compound_ = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(type_ == BodyType::Dynamic ? mass_ : 0.0f, nullptr, compound_.get(),
                                                  bullet::toBt(inertia_));
    info.m_linearDamping = 0.0f;   // drag is ours, applied in beginStep
    info.m_angularDamping = 0.0f;
    info.m_linearSleepingThreshold = sleepSpeed_;
    info.m_angularSleepingThreshold = sleepAngularSpeed_;
    rigid_ = std::make_unique<btRigidBody>(info);
    rigid_->setUserPointer(this);
    rigid_->setUserIndex(bullet::kRigidObject);
    rigid_->setFlags(useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);  // no gyroscopic term: spin stays put
    // This flag makes Bullet call the contact-added callback for points of this body.
    int flags = rigid_->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (type_ == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid_->setCollisionFlags(flags);
    rigid_->setLinearFactor(bullet::toBt(linearFactorOf(constraints_)));
    setCenterOfMassTransform(position, rotation);
}

// Does nothing without a rigid body, when it is already in the world, or while the body is
// inactive, so callers need not check. Adding also wakes a dynamic body and restarts its sleep
// timer.
void PhysicsBody::addRigidToWorld() {
    if (!rigid_ || rigidInWorld_ || !active_) return;
    world_->bullet().addRigidBody(rigid_.get());
    rigidInWorld_ = true;
    if (!useGravity_) rigid_->setGravity(btVector3(0, 0, 0));
    // The state is forced because Bullet's plain setter refuses to leave DISABLE_DEACTIVATION,
    // which a body that was kinematic until now still carries.
    if (type_ == BodyType::Kinematic || !canSleep_)
        rigid_->forceActivationState(DISABLE_DEACTIVATION);
    else
        rigid_->forceActivationState(ACTIVE_TAG);
    rigid_->setDeactivationTime(0.0f);
}

void PhysicsBody::removeRigidFromWorld() {
    if (!rigid_ || !rigidInWorld_) return;
    world_->bullet().removeRigidBody(rigid_.get());
    rigidInWorld_ = false;
}

// Bullet picks the collision filter group from the static and kinematic flags when a body is
// added, so the body is taken out before the flags change and added again afterwards. Static is
// refused because such a body has no rigid_ to convert.
void PhysicsBody::setType(BodyType type) {
    if (type == type_) return;
    if (type == BodyType::Static || type_ == BodyType::Static)
        throw std::logic_error("physics: a body switches only between dynamic and kinematic");
    removeRigidFromWorld();
    type_ = type;
    int flags = rigid_->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (type_ == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid_->setCollisionFlags(flags);
    applyMassToRigid();
    if (type_ == BodyType::Kinematic) {
        rigid_->setLinearVelocity(btVector3(0, 0, 0));
        rigid_->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Bullet derives a kinematic body's velocity from the difference between these two transforms,
    // so making them equal avoids a false speed on the next step.
    rigid_->setInterpolationWorldTransform(rigid_->getWorldTransform());
    addRigidToWorld();
}

// Shapes ---------------------------------------------------------------------------------------

PhysicsShape& PhysicsBody::createShape(const ShapeSettings& settings) {
    // shapes_ owns the shape, and shapeList_ mirrors it as plain pointers in the same order; both
    // must change together.
    shapes_.push_back(std::unique_ptr<PhysicsShape>(new PhysicsShape(*this, world_->nextId(), settings)));
    shapeList_.push_back(shapes_.back().get());
    rebuild();
    return *shapes_.back();
}

void PhysicsBody::destroyShape(PhysicsShape& shape) {
    const auto it = std::find_if(shapes_.begin(), shapes_.end(), [&](const auto& s) { return s.get() == &shape; });
    if (it == shapes_.end()) throw std::invalid_argument("physics: destroyShape: the shape is not on this body");
    // Contacts are forgotten while the shape is still alive and listed on the body.
    world_->forgetContacts(shape);
    shapeList_.erase(std::find(shapeList_.begin(), shapeList_.end(), &shape));
    solids_.erase(std::remove(solids_.begin(), solids_.end(), &shape), solids_.end());
    removeRigidFromWorld();  // the compound may still hold the shape
    (*it)->dropObject();
    // Keeps the shape alive until the function returns: the rigid body or compound may refer to
    // its Bullet shape until rebuild() has replaced it.
    std::unique_ptr<PhysicsShape> doomed = std::move(*it);
    shapes_.erase(it);
    rebuild();
}

// Brings everything that depends on the set of shapes up to date: standalone objects, mass,
// collision shape, layers and joints. The object's pose stays the same even when its centre of
// mass moves.
void PhysicsBody::rebuild() {
    for (PhysicsShape* shape : shapeList_) {
        if (shape->standalone())
            shape->makeObject();
        else
            shape->dropObject();
    }
    if (!moving()) {
        refreshMass();
        refreshLayers();
        return;
    }
    // Read before refreshMass() changes centerOfMass_, which position() subtracts. With Bullet's
    // origin at x = 5 and a local centre of 1 the object is at 4; if the centre becomes 2, the
    // origin has to move to 6 to leave the object there.
    const Vec3 objectPosition = position();
    const Quat objectRotation = rotation();
    const Vec3 oldCenter = worldCenterOfMass();

    solids_.clear();
    for (PhysicsShape* shape : shapeList_)
        if (!shape->standalone() && shape->enabled()) solids_.push_back(shape);
    refreshMass();

    removeRigidFromWorld();
    // A single solid that sits exactly on the centre of mass is used directly, without a compound
    // around it. The rigid body is given the new shape before the old compound is released, here
    // and in the other branch.
    if (solids_.size() == 1 && isIdentityPose(solids_[0]->localPosition() - centerOfMass_, solids_[0]->localRotation())) {
        rigid_->setCollisionShape(solids_[0]->shape_.get());
        compound_.reset();
    } else {
        // Children are placed relative to the centre of mass, Bullet's origin for the body. Beyond
        // 8 of them the compound builds a bounding box tree. With no solids it is simply empty.
        auto compound = std::make_unique<btCompoundShape>(solids_.size() > 8, static_cast<int>(solids_.size()));
        for (PhysicsShape* shape : solids_)
            compound->addChildShape(bullet::toBt(shape->localPosition() - centerOfMass_, shape->localRotation()),
                                    shape->shape_.get());
        rigid_->setCollisionShape(compound.get());
        compound_ = std::move(compound);
    }
    applyMassToRigid();
    setCenterOfMassTransform(objectPosition, objectRotation);
    if (type_ == BodyType::Dynamic) {
        // The object keeps its motion: the new centre moves as that point of the body did.
        const Vec3 w = angularVelocity();
        // velocity() still holds the speed of the old centre. Spinning at 2 rad/s about z, a
        // centre that moves 0.5 m along x gains 1 m/s along y.
        rigid_->setLinearVelocity(bullet::toBt(velocity() + glm::cross(w, worldCenterOfMass() - oldCenter)));
    }
    // The swept test starts once a step moves the body further than half its bounding radius: for
    // a radius of 1 m, beyond 0.5 m, sweeping a sphere of 0.4 m. It is set here because the radius
    // changes with the shapes.
    if (continuous_) {
        btVector3 center;
        btScalar radius = 0.0f;
        rigid_->getCollisionShape()->getBoundingSphere(center, radius);
        rigid_->setCcdMotionThreshold(0.5f * radius);
        rigid_->setCcdSweptSphereRadius(0.4f * radius);
    }
    refreshLayers();
    addRigidToWorld();
    placeTriggers();
    // Bullet's joint frames are relative to the centre of mass, which may just have moved.
    for (PhysicsJoint* joint : joints_) joint->refreshFrames();
}

// Triggers and disabled shapes add no mass. The centre is settled first because the inertia is
// taken about it; a centre or inertia set by hand is left as it is.
void PhysicsBody::refreshMass() {
    std::vector<ShapeMass> parts;
    parts.reserve(shapeList_.size());
    for (PhysicsShape* shape : shapeList_)
        if (!shape->isTrigger() && shape->enabled()) parts.push_back(shapeMass(*shape));
    centerOfMass_ = autoCenterOfMass_ ? centroidOf(parts) : chosenCenterOfMass_;
    if (autoInertia_) inertia_ = inertiaAbout(parts, mass_, centerOfMass_);
}

// Hands mass_ and inertia_ to Bullet, or zero mass for a kinematic body so that nothing can push
// it. The world-space inertia is then recomputed for the current rotation.
void PhysicsBody::applyMassToRigid() {
    if (!rigid_) return;
    if (type_ == BodyType::Dynamic) {
        rigid_->setMassProps(mass_, bullet::toBt(inertia_));
    } else {
        rigid_->setMassProps(0.0f, btVector3(0, 0, 0));
        rigid_->setCollisionFlags(rigid_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    rigid_->updateInertiaTensor();
}

// Joins the layers of all solids into one mask: solids on layers 0 and 3 give layerBits_ 9. A bit
// in collideMask_ means that at least one solid collides with that layer.
void PhysicsBody::refreshLayers() {
    layerBits_ = 0;
    collideMask_ = 0;
    for (PhysicsShape* shape : solids_) {
        if (!LayerMatrix::valid(shape->layer())) continue;
        layerBits_ |= 1u << shape->layer();
        collideMask_ |= world_->layers().mask(shape->layer());
    }
}

void PhysicsBody::placeTriggers() {
    if (!moving()) return;
    for (PhysicsShape* shape : shapeList_)
        if (shape->object_) shape->placeObject();
}

// Pose -----------------------------------------------------------------------------------------

Vec3 PhysicsBody::position() const {
    if (!rigid_) return staticPosition_;
    const btTransform& t = rigid_->getWorldTransform();
    // Takes the rotated centre offset back off Bullet's origin: an unrotated body with its origin
    // at y = 2 and a local centre at y = 0.5 is at y = 1.5.
    return bullet::toVec3(t.getOrigin()) - bullet::toQuat(t.getRotation()) * centerOfMass_;
}

Quat PhysicsBody::rotation() const {
    if (!rigid_) return staticRotation_;
    return bullet::toQuat(rigid_->getWorldTransform().getRotation());
}

Vec3 PhysicsBody::worldCenterOfMass() const {
    if (!rigid_) return staticPosition_ + staticRotation_ * centerOfMass_;
    return bullet::toVec3(rigid_->getWorldTransform().getOrigin());
}

// The inverse of position(); it depends on centerOfMass_ being current.
void PhysicsBody::setCenterOfMassTransform(Vec3 objectPosition, Quat objectRotation) {
    rigid_->setCenterOfMassTransform(bullet::toBt(objectPosition + objectRotation * centerOfMass_, objectRotation));
}

// Teleports the body and cancels any pending move, which would otherwise pull it away again.
// Velocity is left unchanged.
void PhysicsBody::setPose(Vec3 position, Quat rotation) {
    rotation = glm::normalize(rotation);
    movePositionPending_ = moveRotationPending_ = false;
    if (!moving()) {
        staticPosition_ = position;
        staticRotation_ = rotation;
        for (PhysicsShape* shape : shapeList_) shape->placeObject();
        return;
    }
    setCenterOfMassTransform(position, rotation);
    // Refreshes the bounding box now, so that queries made before the next step find the body at
    // its new place.
    if (rigidInWorld_) world_->bullet().updateSingleAabb(rigid_.get());
    placeTriggers();
    captureAttitude();
    if (type_ == BodyType::Dynamic) rigid_->activate(true);
}

// Stores a target for a moving body instead of moving it here; a second call before the target is
// used replaces the first. A static body jumps at once.
void PhysicsBody::movePosition(Vec3 position) {
    if (!moving()) {
        setPosition(position);
        return;
    }
    movePositionPending_ = true;
    moveTargetPosition_ = position;
}

void PhysicsBody::moveRotation(Quat rotation) {
    if (!moving()) {
        setRotation(rotation);
        return;
    }
    moveRotationPending_ = true;
    moveTargetRotation_ = glm::normalize(rotation);
}

// Mass -----------------------------------------------------------------------------------------

void PhysicsBody::setMass(float kilograms) {
    mass_ = std::max(kilograms, kMinMass);
    // Automatic inertia depends on the mass, so it is recomputed before both go to Bullet.
    refreshMass();
    applyMassToRigid();
}

// Needs a full rebuild, since the child shapes are placed relative to the centre.
void PhysicsBody::setCenterOfMass(Vec3 local) {
    if (!autoCenterOfMass_ && local == chosenCenterOfMass_) return;  // the game sets it every step
    autoCenterOfMass_ = false;
    chosenCenterOfMass_ = local;
    rebuild();
}

void PhysicsBody::resetCenterOfMass() {
    if (autoCenterOfMass_) return;
    autoCenterOfMass_ = true;
    rebuild();
}

void PhysicsBody::setInertiaTensor(Vec3 inertia) {
    autoInertia_ = false;
    // Bullet reads a zero component as infinite inertia, so each axis is kept above zero.
    inertia_ = glm::max(inertia, Vec3(1e-6f));
    applyMassToRigid();
}

void PhysicsBody::resetInertiaTensor() {
    autoInertia_ = true;
    refreshMass();
    applyMassToRigid();
}

// Motion ---------------------------------------------------------------------------------------

Vec3 PhysicsBody::velocity() const { return rigid_ ? bullet::toVec3(rigid_->getLinearVelocity()) : Vec3(0.0f); }

// Ignored unless the body is dynamic. Setting zero does not wake a sleeping body.
void PhysicsBody::setVelocity(Vec3 velocity) {
    if (type_ != BodyType::Dynamic) return;
    rigid_->setLinearVelocity(bullet::toBt(velocity * linearFactorOf(constraints_)));
    if (glm::dot(velocity, velocity) > 0.0f) rigid_->activate(true);
}

Vec3 PhysicsBody::angularVelocity() const {
    return rigid_ ? bullet::toVec3(rigid_->getAngularVelocity()) : Vec3(0.0f);
}

void PhysicsBody::setAngularVelocity(Vec3 angularVelocity) {
    if (type_ != BodyType::Dynamic) return;
    rigid_->setAngularVelocity(bullet::toBt(angularVelocity));
    if (glm::dot(angularVelocity, angularVelocity) > 0.0f) rigid_->activate(true);
}

Vec3 PhysicsBody::pointVelocity(Vec3 worldPoint) const {
    if (!rigid_) return Vec3(0.0f);
    return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

void PhysicsBody::setUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    if (!rigid_) return;
    // The flag decides what Bullet does when the body is added or world gravity changes, so the
    // gravity the body already carries has to be written as well.
    rigid_->setFlags(use ? 0 : BT_DISABLE_WORLD_GRAVITY);
    rigid_->setGravity(use ? bullet::toBt(world_->gravity()) : btVector3(0, 0, 0));
    if (type_ == BodyType::Dynamic) rigid_->activate(true);
}

void PhysicsBody::setConstraints(Constraints constraints) {
    if (constraints == constraints_) return;
    constraints_ = constraints;
    // The tilt at this moment becomes the new reference.
    captureAttitude();
    if (!rigid_) return;
    const Vec3 factor = linearFactorOf(constraints_);
    rigid_->setLinearFactor(bullet::toBt(factor));
    // Removes the motion already present along axes that are now frozen.
    rigid_->setLinearVelocity(bullet::toBt(velocity() * factor));
}

// Stores the height of the body's x and z axes, the sine of their tilt: level gives 0 and 0, and a
// roll of 30 degrees about z gives 0.5 for the x axis.
void PhysicsBody::captureAttitude() {
    const Quat r = rotation();
    keptRollTilt_ = (r * Vec3(1.0f, 0.0f, 0.0f)).y;
    keptPitchTilt_ = (r * Vec3(0.0f, 0.0f, 1.0f)).y;
}

// Forces ---------------------------------------------------------------------------------------

void PhysicsBody::addForce(Vec3 force, ForceMode mode) {
    if (type_ != BodyType::Dynamic || glm::dot(force, force) == 0.0f) return;
    const float dt = world_->fixedStep();
    // Continuous modes are scaled by the fixed step, instant ones are not: with a step of 0.02 s,
    // 100 N adds 2 N·s. Impulses and velocity changes are summed apart because only the former
    // depend on mass.
    switch (mode) {
    case ForceMode::Force: linearImpulse_ += force * dt; break;
    case ForceMode::Acceleration: linearVelocityChange_ += force * dt; break;
    case ForceMode::Impulse: linearImpulse_ += force; break;
    case ForceMode::VelocityChange: linearVelocityChange_ += force; break;
    }
    forcesPending_ = true;
}

void PhysicsBody::addRelativeForce(Vec3 force, ForceMode mode) { addForce(rotation() * force, mode); }

// Adds the force and the torque from its lever arm: 10 N along y, applied 2 m along x from the
// centre of mass, gives 20 N·m about z. A force through the centre adds no torque.
void PhysicsBody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    addForce(force, mode);
    addTorque(glm::cross(worldPoint - worldCenterOfMass(), force), mode);
}

void PhysicsBody::addTorque(Vec3 torque, ForceMode mode) {
    if (type_ != BodyType::Dynamic || glm::dot(torque, torque) == 0.0f) return;
    const float dt = world_->fixedStep();
    switch (mode) {
    case ForceMode::Force: angularImpulse_ += torque * dt; break;
    case ForceMode::Acceleration: angularVelocityChange_ += torque * dt; break;
    case ForceMode::Impulse: angularImpulse_ += torque; break;
    case ForceMode::VelocityChange: angularVelocityChange_ += torque; break;
    }
    forcesPending_ = true;
}

void PhysicsBody::addRelativeTorque(Vec3 torque, ForceMode mode) { addTorque(rotation() * torque, mode); }

void PhysicsBody::setReportsStaticContacts(bool report) {
    if (report == staticContacts_) return;
    staticContacts_ = report;
    // Bullet filters a pair when it is created, so existing pairs are dropped by removing and
    // adding the objects for the new setting to count.
    if (rigidInWorld_) {  // re-pair
        removeRigidFromWorld();
        addRigidToWorld();
    }
    for (PhysicsShape* shape : shapeList_)
        if (shape->objectInWorld_) {
            world_->bullet().removeCollisionObject(shape->object_.get());
            world_->bullet().addCollisionObject(shape->object_.get());
        }
}

void PhysicsBody::setActive(bool active) {
    if (active == active_) return;
    // Set before rebuild(), whose last steps add the rigid body only when this flag is true.
    active_ = active;
    if (!active_) removeRigidFromWorld();
    rebuild();  // adds the rigid body back when active, and places the standalone colliders
}

// Sleep ----------------------------------------------------------------------------------------

bool PhysicsBody::isSleeping() const { return rigid_ && rigid_->getActivationState() == ISLAND_SLEEPING; }

void PhysicsBody::wakeUp() {
    if (type_ == BodyType::Dynamic) rigid_->activate(true);
}

// Velocities are cleared so that the old motion does not resume on waking. A body that may not
// sleep is stopped but stays awake, as Bullet's plain setter does not leave DISABLE_DEACTIVATION.
void PhysicsBody::sleep() {
    if (type_ != BodyType::Dynamic) return;
    rigid_->setLinearVelocity(btVector3(0, 0, 0));
    rigid_->setAngularVelocity(btVector3(0, 0, 0));
    rigid_->setActivationState(ISLAND_SLEEPING);
}

void PhysicsBody::setCanSleep(bool canSleep) {
    if (canSleep == canSleep_) return;
    canSleep_ = canSleep;
    // For other types the choice is just stored; addRigidToWorld() applies it if the body becomes
    // dynamic.
    if (type_ != BodyType::Dynamic) return;
    rigid_->forceActivationState(canSleep ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    rigid_->setDeactivationTime(0.0f);
}

}  // namespace eng
