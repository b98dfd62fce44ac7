#pragma once
// A wheel on a body, created by PhysicsWorld::createWheel: a suspension strut that casts a ray
// down to the ground, a spring and damper that hold the body up, and a tyre whose grip follows
// its friction curves. Motor and brake torques turn the wheel; the tyre turns its spin into
// forces on the body. The world runs every wheel in each step, after the game's step handlers
// and before the rigid-body step.
#include "engine/core/math.h"
#include "engine/physics/wheel_settings.h"

namespace eng {

class PhysicsBody;

class PhysicsWheel {
public:
    PhysicsWheel(const PhysicsWheel&) = delete;
    PhysicsWheel& operator=(const PhysicsWheel&) = delete;

    PhysicsBody& body() const { return *body_; }
    const WheelSettings& settings() const { return settings_; }
    void* userData() const { return settings_.userData; }
    void setUserData(void* data) { settings_.userData = data; }

    // Geometry and suspension (values as in WheelSettings).
    void setLocalPose(Vec3 position, Quat rotation);
    float radius() const { return settings_.radius; }
    void setRadius(float metres) { settings_.radius = metres; }
    float mass() const { return settings_.mass; }
    void setMass(float kilograms) { settings_.mass = kilograms; }
    float suspensionDistance() const { return settings_.suspensionDistance; }
    void setSuspensionDistance(float metres) { settings_.suspensionDistance = metres; }
    float spring() const { return settings_.spring; }
    void setSpring(float newtonsPerMetre) { settings_.spring = newtonsPerMetre; }
    float damper() const { return settings_.damper; }
    void setDamper(float newtonSecondsPerMetre) { settings_.damper = newtonSecondsPerMetre; }
    float targetPosition() const { return settings_.targetPosition; }
    void setTargetPosition(float fraction) { settings_.targetPosition = fraction; }
    const FrictionCurve& forwardFriction() const { return settings_.forwardFriction; }
    void setForwardFriction(const FrictionCurve& curve) { settings_.forwardFriction = curve; }
    const FrictionCurve& sidewaysFriction() const { return settings_.sidewaysFriction; }
    void setSidewaysFriction(const FrictionCurve& curve) { settings_.sidewaysFriction = curve; }
    void setForwardStiffness(float stiffness) { settings_.forwardFriction.stiffness = stiffness; }
    void setSidewaysStiffness(float stiffness) { settings_.sidewaysFriction.stiffness = stiffness; }
    float wheelDampingRate() const { return settings_.wheelDampingRate; }
    void setWheelDampingRate(float rate) { settings_.wheelDampingRate = rate; }
    int layer() const { return settings_.layer; }
    void setLayer(int layer) { settings_.layer = layer; }

    // Drive. Torques stay as set until changed. Steer angle is in degrees about the wheel's up
    // axis, positive to the right.
    float motorTorque() const { return motorTorque_; }
    void setMotorTorque(float newtonMetres);
    float brakeTorque() const { return brakeTorque_; }
    void setBrakeTorque(float newtonMetres);
    float steerAngle() const { return steerAngle_; }
    void setSteerAngle(float degrees);
    // A disabled wheel pushes nothing and touches nothing; it keeps spinning down freely.
    bool enabled() const { return settings_.enabled; }
    void setEnabled(bool enabled);

    // State after the last step.
    float rpm() const;                         // revolutions per minute, positive rolling forward
    float angularVelocity() const { return spin_; }  // rad/s about the axle
    bool isGrounded() const { return grounded_; }
    const WheelContact* tryGroundHit() const { return grounded_ ? &contact_ : nullptr; }
    float extension() const { return extension_; }   // metres the wheel centre hangs below the mount
    Vec3 mountPosition() const;                // wheel centre at full compression, world
    Vec3 worldPosition() const;                // wheel centre, world
    Quat worldRotation() const;                // with steer and spin

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;
    friend class WheelSolver;
    PhysicsWheel(PhysicsBody& body, const WheelSettings& settings);

    float spinInertia() const;
    bool takeWakeRequest();  // true once after an input change that must wake a sleeping body

    PhysicsBody* body_ = nullptr;
    WheelSettings settings_;
    float motorTorque_ = 0.0f;
    float brakeTorque_ = 0.0f;
    float steerAngle_ = 0.0f;
    bool wakeRequest_ = false;

    float spin_ = 0.0f;           // rad/s
    float spinAngle_ = 0.0f;      // radians, for the world pose
    float extension_ = 0.0f;      // metres, 0..suspensionDistance
    float rayExtension_ = 0.0f;   // metres, as the ray found it: below zero the strut is bottomed out
    bool grounded_ = false;
    WheelContact contact_;

    // Solver state of one step; the accumulated impulses warm-start the next one.
    Vec3 arm_{0.0f};              // contact point minus the body's centre of mass
    Vec3 groundVelocity_{0.0f};
    PhysicsBody* groundBody_ = nullptr;
    float load_ = 0.0f;
    float forwardMass_ = 0.0f;
    float sideMass_ = 0.0f;
    float forwardLimit_ = 0.0f;
    float sideLimit_ = 0.0f;
    float brakeLimit_ = 0.0f;
    float forwardImpulse_ = 0.0f;
    float sideImpulse_ = 0.0f;
    float brakeImpulse_ = 0.0f;
    float suspensionImpulse_ = 0.0f;
};

}  // namespace eng
