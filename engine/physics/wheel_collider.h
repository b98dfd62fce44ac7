#pragma once
// A wheel on the rigid body above its object: suspension, tyre friction, motor and brake (see
// PhysicsWheel). The wheel sits at `center` of its object, hanging along the object's -y axis.
// Settings may be changed at any time; `enabled` is picked up before the next step (a disabled
// wheel gives no force). Before it is attached to a body it reads as a wheel in the air.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/friction_curve.h"
#include "engine/physics/wheel_settings.h"

namespace eng {

class Collider;
class PhysicsSystem;
class PhysicsWheel;
class RigidBody;

// The ground under a wheel.
struct WheelHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec3 forwardDir{0.0f, 0.0f, 1.0f};
    Vec3 sidewaysDir{1.0f, 0.0f, 0.0f};
    float force = 0.0f;               // N, the tyre's load
    float forwardSlip = 0.0f;         // negative while driving, positive while braking
    float sidewaysSlip = 0.0f;        // radians of slip angle, positive sliding to the wheel's right
    Collider* collider = nullptr;     // the ground's collider
};

class WheelCollider : public Component {
public:
    WheelCollider() = default;
    WheelCollider(const WheelCollider& other);   // a copy gets its own wheel when it wakes

    Vec3 center() const { return center_; }
    void setCenter(Vec3 local) { center_ = local; }
    float radius() const { return radius_; }
    void setRadius(float metres);
    float mass() const { return mass_; }
    void setMass(float kilograms);
    float suspensionDistance() const { return suspensionDistance_; }
    void setSuspensionDistance(float metres);
    float spring() const { return spring_; }
    void setSpring(float newtonsPerMetre);
    float damper() const { return damper_; }
    void setDamper(float newtonSecondsPerMetre);
    float targetPosition() const { return targetPosition_; }
    void setTargetPosition(float fraction);
    const FrictionCurve& forwardFriction() const { return forwardFriction_; }
    void setForwardFriction(const FrictionCurve& curve);
    const FrictionCurve& sidewaysFriction() const { return sidewaysFriction_; }
    void setSidewaysFriction(const FrictionCurve& curve);
    void setForwardStiffness(float stiffness);
    void setSidewaysStiffness(float stiffness);
    float wheelDampingRate() const { return wheelDampingRate_; }
    void setWheelDampingRate(float rate);

    float motorTorque() const { return motorTorque_; }
    void setMotorTorque(float newtonMetres);
    float brakeTorque() const { return brakeTorque_; }
    void setBrakeTorque(float newtonMetres);
    float steerAngle() const { return steerAngle_; }
    void setSteerAngle(float degrees);

    float rpm() const;
    bool isGrounded() const;
    const WheelHit* tryGroundHit() const;   // null in the air
    void worldPose(Vec3& position, Quat& rotation) const;   // wheel centre, with steer and spin
    RigidBody* attachedRigidbody() const { return owner_; }
    PhysicsWheel* tryWheel() const { return wheel_; }

    void awake() override;
    void onDestroy() override;

private:
    friend void registerPhysicsTypes();
    friend class PhysicsSystem;

    WheelSettings settings() const;

    // Content fields (defaults and units as in WheelSettings).
    Vec3 center_{0.0f};                  // metres, wheel centre at full compression, object space
    float radius_ = 0.5f;
    float mass_ = 20.0f;
    float suspensionDistance_ = 0.3f;
    float spring_ = 35000.0f;
    float damper_ = 4500.0f;
    float targetPosition_ = 0.5f;
    FrictionCurve forwardFriction_ = kForwardFrictionDefault;
    FrictionCurve sidewaysFriction_ = kSidewaysFrictionDefault;
    float wheelDampingRate_ = 0.25f;
    float motorTorque_ = 0.0f;
    float brakeTorque_ = 0.0f;
    float steerAngle_ = 0.0f;

    // The simulated wheel (never copied).
    PhysicsWheel* wheel_ = nullptr;
    RigidBody* owner_ = nullptr;
    Vec3 syncedPosition_{0.0f};
    Quat syncedRotation_ = identityRotation();
    mutable WheelHit hit_;
    bool registered_ = false;
};

}  // namespace eng
