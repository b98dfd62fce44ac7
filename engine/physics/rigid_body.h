#pragma once
// The rigid body of a scene object: the object moves by physics, carrying the colliders on it and
// below it. Content sets the fields; game code uses the operations, which act on the simulated
// body once it exists (from awake) and on the fields before that.
//
// Forces added in frame or step handlers act together at the next physics step. Setting the
// object's transform teleports the body; movePosition and moveRotation move it through the next
// step (a kinematic body pushes what it meets).
#include <cstdint>
#include <cmath>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/body_settings.h"

namespace eng {

class PhysicsBody;
class PhysicsSystem;

class RigidBody : public Component {
public:
    RigidBody() = default;
    RigidBody(const RigidBody& other);   // a copy gets its own body when it wakes

    float mass() const { return mass_; }
    void setMass(float kilograms);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float angularDrag);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radiansPerSecond);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    // Whether a kinematic body touches static colliders (and hears of it); off unless content or
    // code turns it on. Dynamic bodies always do.
    bool staticContacts() const { return staticContacts_; }
    void setStaticContacts(bool on);
    Constraints constraints() const { return static_cast<Constraints>(constraints_); }
    void setConstraints(Constraints constraints);

    // Object space; automatic (from the colliders) until set.
    Vec3 centerOfMass() const;
    void setCenterOfMass(Vec3 local);
    void resetCenterOfMass();
    Vec3 worldCenterOfMass() const;

    Vec3 velocity() const;
    void setVelocity(Vec3 metresPerSecond);
    Vec3 angularVelocity() const;                // rad/s, world axes
    void setAngularVelocity(Vec3 radiansPerSecond);
    Vec3 pointVelocity(Vec3 worldPoint) const;

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    Vec3 position() const;
    Quat rotation() const;
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);

    bool isSleeping() const;
    void wakeUp();
    void sleep();

    PhysicsBody* tryBody() const { return body_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend void registerPhysicsTypes();
    friend class PhysicsSystem;
    BodySettings settings() const;
    bool hasCenterOfMass() const { return !std::isnan(centerOfMass_.x); }

    // Content fields.
    float mass_ = 1.0f;                 // kilograms
    float drag_ = 0.0f;                 // 1/s
    float angularDrag_ = 0.05f;         // 1/s
    float maxAngularVelocity_ = 7.0f;   // rad/s
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = 0;               // Constraints flags: 1, 2, 4 freeze position x, y, z; 8, 16, 32 rotation
    // Object space. Not a number until content or code sets it: then the colliders decide.
    Vec3 centerOfMass_{std::numeric_limits<float>::quiet_NaN()};
    bool canSleep_ = true;
    bool continuous_ = false;           // swept collision against tunnelling
    bool staticContacts_ = false;       // kinematic: also touch and report static colliders

    // The simulated body and the pose last handed to or taken from it (never copied).
    PhysicsBody* body_ = nullptr;
    Vec3 syncedPosition_{0.0f};
    Quat syncedRotation_ = identityRotation();
    std::uint64_t syncedStamp_ = 0;     // the transform's world change stamp that pose was read at
    int depth_ = 0;                     // ancestors above the object: parents are written back first
    Vec3 framePosition_{0.0f};          // the object's pose as this step found it
    Quat frameRotation_ = identityRotation();
};

}  // namespace eng
