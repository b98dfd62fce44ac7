#pragma once
// The 3D physics world on Bullet: owns bodies, wheels and joints, runs one fixed step at a time
// and reports what touched. step() does, in order: kinematic moves, drag and the accumulated
// forces of every body, the wheels (suspension, tyres), Bullet's step of exactly fixedStep,
// rotation locks, then gathers collision and trigger events.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/body_settings.h"
#include "engine/physics/contact_events.h"
#include "engine/physics/joint_settings.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/ray_hit.h"
#include "engine/physics/wheel_settings.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace eng {

class PhysicsBody;
class PhysicsShape;
class PhysicsWheel;
class PhysicsJoint;
class ContactTracker;
class WheelSolver;
struct BroadphaseFilter;

class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    float fixedStep() const { return settings_.fixedStep; }
    Vec3 gravity() const { return settings_.gravity; }
    void setGravity(Vec3 gravity);
    const LayerMatrix& layers() const { return layers_; }
    // Changing the matrix re-pairs every collider; do it at load, not every step.
    void setLayerCollision(int a, int b, bool collide);

    // Bodies. Destroying a body destroys its shapes, wheels and joints and reports no exit events.
    PhysicsBody& createBody(const BodySettings& settings);
    void destroyBody(PhysicsBody& body);
    std::span<PhysicsBody* const> bodies() const { return bodyList_; }

    PhysicsWheel& createWheel(PhysicsBody& body, const WheelSettings& settings);
    void destroyWheel(PhysicsWheel& wheel);
    PhysicsJoint& createJoint(const JointSettings& settings);
    void destroyJoint(PhysicsJoint& joint);

    // One fixed step. Events of the previous step are replaced.
    void step();
    std::uint64_t stepCount() const { return stepCount_; }

    // What touched in the last step, in a stable order (by shape ids).
    std::span<const CollisionEvent> collisionEvents() const;
    std::span<const TriggerContact> triggerEvents() const;
    std::span<const ContactPoint> contactPoints() const;
    std::span<const ContactPoint> contactPoints(const CollisionEvent& event) const;

    // Queries. direction need not be unit length. rayCastAll clears hits and fills it nearest first.
    std::optional<RayHit> rayCast(Vec3 origin, Vec3 direction, float maxDistance, const RayQuery& query = {}) const;
    void rayCastAll(Vec3 origin, Vec3 direction, float maxDistance, std::vector<RayHit>& hits,
                    const RayQuery& query = {}) const;
    std::optional<RayHit> sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                     const RayQuery& query = {}) const;

private:
    friend class PhysicsBody;
    friend class PhysicsShape;
    friend class PhysicsJoint;
    friend class PhysicsWheel;

    btDiscreteDynamicsWorld& bullet() const { return *dynamics_; }
    std::uint32_t nextId() { return ++lastId_; }
    void addMoving(PhysicsBody& body);
    void removeMoving(PhysicsBody& body);
    void forgetContacts(const PhysicsShape& shape);
    void forgetContacts(const PhysicsBody& body);
    void repairAll();

    PhysicsSettings settings_;
    LayerMatrix layers_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<BroadphaseFilter> filter_;
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<WheelSolver> wheelSolver_;

    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::vector<PhysicsBody*> bodyList_;
    std::vector<PhysicsBody*> moving_;   // dynamic and kinematic bodies
    std::vector<std::unique_ptr<PhysicsWheel>> wheels_;
    std::vector<PhysicsBody*> wheeled_;  // bodies with at least one wheel
    std::vector<std::unique_ptr<PhysicsJoint>> joints_;
    std::uint32_t lastId_ = 0;
    std::uint64_t stepCount_ = 0;
};

}  // namespace eng
