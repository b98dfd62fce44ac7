#pragma once
// A rigid body of a PhysicsWorld, created by PhysicsWorld::createBody. Its pose is the pose of
// the object it stands for; the centre of mass is an offset from that origin.
//
// Forces, torques and impulses added between steps (from frame or step handlers) accumulate and
// act together at the next step, then clear.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/body_settings.h"
#include "engine/physics/shape_settings.h"

class btRigidBody;
class btCompoundShape;

namespace eng {

class PhysicsWorld;
class PhysicsShape;
class PhysicsWheel;
class PhysicsJoint;

class PhysicsBody {
public:
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    PhysicsWorld& world() const { return *world_; }
    std::uint32_t id() const { return id_; }  // unique in its world, never reused
    BodyType type() const { return type_; }
    bool isKinematic() const { return type_ == BodyType::Kinematic; }
    void setType(BodyType type);  // e.g. a ragdoll switched from kinematic to dynamic
    void* userData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

    // Colliders. Destroying a shape reports no exit events for it.
    PhysicsShape& createShape(const ShapeSettings& settings);
    void destroyShape(PhysicsShape& shape);
    std::span<PhysicsShape* const> shapes() const { return shapeList_; }
    std::span<PhysicsWheel* const> wheels() const { return wheels_; }

    // Pose of the object origin. setPose teleports; movePosition / moveRotation reach the
    // target at the end of the next step, with the velocity that takes, so a kinematic body
    // moved this way pushes what it meets.
    Vec3 position() const;
    Quat rotation() const;
    void setPose(Vec3 position, Quat rotation);
    void setPosition(Vec3 position) { setPose(position, rotation()); }
    void setRotation(Quat rotation) { setPose(position(), rotation); }
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);
    Vec3 worldCenterOfMass() const;
    Vec3 transformPoint(Vec3 local) const { return position() + rotation() * local; }
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }

    // Mass properties. The centre of mass and the inertia follow the colliders (by volume)
    // until set; reset returns to that.
    float mass() const { return mass_; }
    void setMass(float kilograms);
    Vec3 centerOfMass() const { return centerOfMass_; }  // object space
    void setCenterOfMass(Vec3 local);
    void resetCenterOfMass();
    Vec3 inertiaTensor() const { return inertia_; }      // kg·m², diagonal in object axes
    void setInertiaTensor(Vec3 inertia);
    void resetInertiaTensor();

    // Motion. velocity is that of the centre of mass; angular velocity is in world axes.
    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 angularVelocity);
    Vec3 pointVelocity(Vec3 worldPoint) const;
    float drag() const { return drag_; }
    void setDrag(float drag) { drag_ = drag; }
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float angularDrag) { angularDrag_ = angularDrag; }
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = radiansPerSecond; }
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    Constraints constraints() const { return constraints_; }
    void setConstraints(Constraints constraints);

    // Forces in world axes (addForce, addTorque) or in the body's own axes (the relative ones).
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    // Sleeping: a resting body stops being simulated until something touches or pushes it.
    bool reportsStaticContacts() const { return staticContacts_; }
    void setReportsStaticContacts(bool report);

    // An inactive body (its object switched off) leaves the simulation with all its colliders;
    // its pairs end with exit events.
    bool isActive() const { return active_; }
    void setActive(bool active);

    bool isSleeping() const;
    void wakeUp();
    void sleep();
    bool canSleep() const { return canSleep_; }
    void setCanSleep(bool canSleep);

private:
    friend class PhysicsWorld;
    friend class PhysicsShape;
    friend class PhysicsWheel;
    friend class PhysicsJoint;
    friend class WheelSolver;
    friend class ContactTracker;
    friend struct BodyAccess;

    PhysicsBody(PhysicsWorld& world, std::uint32_t id, const BodySettings& settings);

    bool moving() const { return type_ != BodyType::Static; }
    void createRigid(Vec3 position, Quat rotation);
    void addRigidToWorld();
    void removeRigidFromWorld();
    void rebuild();                 // collision shape and mass after a collider change
    void refreshMass();
    void applyMassToRigid();
    void refreshLayers();
    void placeTriggers();
    void setCenterOfMassTransform(Vec3 objectPosition, Quat objectRotation);
    void captureAttitude();         // the tilts that rotation freezes keep

    // The fixed step, driven by the world.
    void beginStep(float dt);       // moves, drag, accumulated forces, rotation locks
    void finishStep();              // angular cap and the velocities contacts report
    void afterStep();               // locks and cap again after the solver, attitude kept
    void computeLocks();
    Vec3 projectLocked(Vec3 angular) const;

    PhysicsWorld* world_ = nullptr;
    std::uint32_t id_ = 0;
    BodyType type_ = BodyType::Dynamic;
    void* userData_ = nullptr;
    std::size_t worldIndex_ = 0;    // position in the world's body list
    std::size_t movingIndex_ = 0;   // position in the world's moving-body list

    std::vector<std::unique_ptr<PhysicsShape>> shapes_;
    std::vector<PhysicsShape*> shapeList_;
    std::vector<PhysicsShape*> solids_;  // enabled solid shapes, in compound child order
    std::vector<PhysicsWheel*> wheels_;
    std::vector<PhysicsJoint*> joints_;
    std::unique_ptr<btRigidBody> rigid_;
    std::unique_ptr<btCompoundShape> compound_;
    bool rigidInWorld_ = false;
    bool active_ = true;
    std::uint32_t layerBits_ = 0;     // layers of the solid shapes
    std::uint32_t collideMask_ = 0;   // layers any of them collides with

    Vec3 staticPosition_{0.0f};       // pose of static bodies (no rigid body)
    Quat staticRotation_ = identityRotation();

    float mass_ = 1.0f;
    Vec3 centerOfMass_{0.0f};         // in effect
    Vec3 chosenCenterOfMass_{0.0f};   // set by the owner, used while not automatic
    bool autoCenterOfMass_ = true;
    Vec3 inertia_{1.0f};
    bool autoInertia_ = true;

    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    bool useGravity_ = true;
    bool canSleep_ = true;
    float sleepSpeed_ = 0.1f;
    float sleepAngularSpeed_ = 0.1f;
    bool continuous_ = false;
    bool staticContacts_ = false;
    Constraints constraints_ = Constraints::None;
    float keptRollTilt_ = 0.0f;       // x axis · world up, kept by FreezeRotationZ
    float keptPitchTilt_ = 0.0f;      // z axis · world up, kept by FreezeRotationX

    // Accumulated since the last step: impulses (N·s, N·m·s) and direct velocity changes.
    Vec3 linearImpulse_{0.0f};
    Vec3 linearVelocityChange_{0.0f};
    Vec3 angularImpulse_{0.0f};
    Vec3 angularVelocityChange_{0.0f};
    bool forcesPending_ = false;

    bool movePositionPending_ = false;
    bool moveRotationPending_ = false;
    Vec3 moveTargetPosition_{0.0f};
    Quat moveTargetRotation_ = identityRotation();

    // Step state: locked axes (orthonormal), the inverse inertia with them removed, and the
    // velocities of this step before the solver (what contact events report).
    int lockCount_ = 0;
    Vec3 lockAxes_[3] = {Vec3(0.0f), Vec3(0.0f), Vec3(0.0f)};
    glm::mat3 invInertiaWorld_{0.0f};
    Vec3 linearFactor_{1.0f};
    float invMass_ = 0.0f;
    Vec3 stepVelocity_{0.0f};
    Vec3 stepAngularVelocity_{0.0f};
    bool simulatedThisStep_ = false;
};

}  // namespace eng
