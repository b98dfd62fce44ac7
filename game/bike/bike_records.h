#pragma once
// The records a bike model supplies to its controller, with the constructor defaults the
// content leaves out.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {
class GameObject;
class AudioSource;
class WheelCollider;
}  // namespace eng

namespace kaasu {

struct WheelSetting {
    static constexpr bool isRecord = true;
    float Radius = 0.3f;      // wheel collider radius, metres
    float Weight = 1000.0f;   // wheel collider mass, kg
    float Distance = 0.2f;    // visual suspension travel above and below the axle's start, metres
};

struct ConnectWheel {
    static constexpr bool isRecord = true;
    eng::Ref<eng::GameObject> wheelFront;   // visual wheels
    eng::Ref<eng::GameObject> wheelBack;
    eng::Ref<eng::GameObject> AxleFront;    // visual axles, moved for the suspension
    eng::Ref<eng::GameObject> AxleBack;
};

struct BikeWheels {
    static constexpr bool isRecord = true;
    ConnectWheel wheels;
    WheelSetting setting;
};

struct BikeLights {
    static constexpr bool isRecord = true;
    std::vector<eng::Ref<eng::GameObject>> brakeLights;   // carried by the model, not used
};

struct BikeSounds {
    static constexpr bool isRecord = true;
    eng::Ref<eng::AudioSource> IdleEngine;
    eng::Ref<eng::AudioSource> LowEngine;
    eng::Ref<eng::AudioSource> HighEngine;
    eng::Ref<eng::AudioSource> lowCrash;     // played on every contact
    eng::Ref<eng::AudioSource> nitro;        // nitro loop
    eng::Ref<eng::AudioSource> switchGear;   // gear change
};

struct BikeParticles {
    static constexpr bool isRecord = true;
    eng::Ref<eng::GameObject> brakeParticlePrefab;   // wheel smoke/dust template; none: no wheel effects
    eng::Ref<eng::GameObject> shiftParticle1;        // not used
    eng::Ref<eng::GameObject> shiftParticle2;        // nitro flame, active while nitro burns
};

// One row of the surface table: what a ground collider with this tag sounds and looks like.
struct HitGround {
    static constexpr bool isRecord = true;
    std::string tag = "street";
    bool grounded = false;        // the surface makes dust while rolling
    std::string brakeSound;       // clip names
    std::string groundSound;
    eng::Color brakeColor{0.0f, 0.0f, 0.0f, 0.0f};
};

struct BikeSetting {
    static constexpr bool isRecord = true;
    bool showNormalGizmos = false;
    std::vector<HitGround> hitGround;
    eng::Ref<eng::GameObject> bikerMan;                  // rider anchor for the camera
    std::vector<eng::Ref<eng::GameObject>> cameraSwitchView;
    eng::Ref<eng::GameObject> MainBody;                  // visual body pitched and rolled
    eng::Ref<eng::GameObject> bikeSteer;                 // handlebar
    float maxWheelie = 40.0f;                            // degrees
    float speedWheelie = 30.0f;
    float slipBrake = 3.0f;                              // not used
    float springs = 35000.0f;
    float dampers = 4000.0f;
    float bikePower = 120.0f;
    float shiftPower = 150.0f;
    float brakePower = 8000.0f;
    eng::Vec3 shiftCentre{0.0f, -0.6f, 0.0f};            // editor gizmo only
    float maxSteerAngle = 30.0f;                         // degrees; also the speed divisor of steering
    float maxTurn = 1.5f;
    float shiftDownRPM = 1500.0f;
    float shiftUpRPM = 4000.0f;
    float idleRPM = 700.0f;
    float stiffness = 1.0f;
    bool automaticGear = true;
    std::vector<float> gears{-10.0f, 9.0f, 6.0f, 4.5f, 3.0f, 2.5f};   // slot 0 is reverse
    float LimitBackwardSpeed = 60.0f;
    float LimitForwardSpeed = 220.0f;
};

// One wheel as the controller drives it: index 0 front, 1 rear.
struct WheelComponent {
    eng::Ref<eng::GameObject> wheel;        // visual wheel
    eng::Ref<eng::GameObject> axle;         // visual axle
    eng::Ref<eng::WheelCollider> collider;
    eng::Vec3 startPos{0.0f};               // the axle's local position at creation
    float rotation = 0.0f;                  // visual spin angle, degrees
    float maxSteer = 0.0f;
    bool drive = false;
    float pos_y = 0.0f;                     // local height of the collider object at creation (not used)
};

}  // namespace kaasu
