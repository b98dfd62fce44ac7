#include "game/modes/vehicleScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/wheel_collider.h"
#include "game/modes/wheel_visual.h"

namespace kaasu {

using eng::GameObject;
using eng::Vec3;

namespace {

constexpr float searchLimit = 150.0f;     // metres: no lane point this far or farther is taken
constexpr float searchMinimum = 6.0f;     // metres: a later search skips points this close or closer
constexpr float reachedDistance = 5.0f;   // metres: within this of the target the car looks further
constexpr float leaveDistance = 200.0f;   // metres from the bike, beyond which the car goes
constexpr float motorPerDegree = 5.0f;    // N m of motor taken off per whole degree of steering
constexpr float aheadLimit = 90.0f;       // degrees either side: a point ahead has a heading inside
const char* const laneRight = "laneR1";
const char* const laneLeft = "laneL1";

// Heading of a direction in the car's own frame, degrees: 0 straight ahead, positive to the right.
float headingOf(Vec3 local) { return glm::degrees(std::atan2(local.x, local.z)); }

}  // namespace

void vehicleScript::start() {
    if (nameWP_GO != laneRight && nameWP_GO != laneLeft) nameWP_GO = laneRight;
    motorPower = standardMotorPower;
    mostClosestDist = searchLimit;
    gatherLanePoints();
    // The first target is simply the nearest point of the lane, even one behind the car.
    const Vec3 here = transform().position();
    for (const auto& ref : targetsWPList) {
        GameObject* point = ref.get();
        if (!point) continue;
        const float d = glm::distance(point->transform().position(), here);
        if (d < mostClosestDist) {
            mostClosestGO = point;
            mostClosestDist = d;
        }
    }
    targetWP = mostClosestGO;
    playerDriver = world().tryFindLast("mopo");
}

void vehicleScript::fixedUpdate() {
    // The wheels get what the last step worked out.
    for (AxleInfo& axle : axleInfos) {
        eng::WheelCollider* wheels[] = {axle.leftWheel.get(), axle.rightWheel.get()};
        for (eng::WheelCollider* wheel : wheels) {
            if (!wheel) continue;
            if (axle.steering) wheel->setSteerAngle(steering);
            if (axle.motor) {
                wheel->setMotorTorque(static_cast<float>(motorPower));
                wheel->setBrakeTorque(static_cast<float>(brakePower));
            }
            ApplyLocalPositionToVisuals(*wheel);
        }
    }

    const GameObject* target = targetWP.get();
    if (!target) {
        world().destroy(gameObject());
        return;
    }
    const eng::Transform& self = transform();
    const Vec3 toTarget = target->transform().position() - self.position();
    dir = self.inverseTransformDirection(toTarget);
    angle = headingOf(dir);
    steering = std::clamp(angle, -maxSteeringAngle, maxSteeringAngle);
    motorPower = std::max(0, standardMotorPower - static_cast<int>(std::fabs(motorPerDegree * std::floor(steering))));

    if (glm::length(toTarget) < reachedDistance) ScanForNextWP();

    if (const GameObject* bike = playerDriver.get())
        if (glm::distance(bike->transform().position(), self.position()) > leaveDistance) world().destroy(gameObject());
}

void vehicleScript::ScanForNextWP() {
    gatherLanePoints();
    mostClosestDist = searchLimit;
    mostClosestGO = nullptr;
    const eng::Transform& self = transform();
    const Vec3 here = self.position();
    for (const auto& ref : targetsWPList) {
        GameObject* point = ref.get();
        if (!point) continue;
        const Vec3 to = point->transform().position() - here;
        const float d = glm::length(to);
        if (!(d > searchMinimum && d < mostClosestDist)) continue;
        const float heading = headingOf(self.inverseTransformDirection(to));
        if (heading > -aheadLimit && heading < aheadLimit) {
            mostClosestGO = point;
            mostClosestDist = d;
        }
    }
    if (GameObject* next = mostClosestGO.get()) {
        targetWP = next;
        return;
    }
    // Nothing ahead: the car stops for good. The old target stays, so while the car is within 5 m
    // of it this search runs again in every step.
    standardMotorPower = 0;
    brakePower = standardBrakePower;
}

void vehicleScript::ApplyLocalPositionToVisuals(eng::WheelCollider& wheel) { placeWheelVisual(wheel); }

void vehicleScript::gatherLanePoints() {
    found_.clear();
    world().findAllWithName(nameWP_GO, found_);
    targetsWPList.clear();
    for (GameObject* o : found_) targetsWPList.emplace_back(o);
}

void registervehicleScript() {
    eng::Registry& r = eng::Registry::instance();
    r.record<AxleInfo>()
        .field("leftWheel", &AxleInfo::leftWheel)
        .field("rightWheel", &AxleInfo::rightWheel)
        .field("motor", &AxleInfo::motor)
        .field("steering", &AxleInfo::steering);
    r.component<vehicleScript>("vehicleScript")
        .field("nameWP_GO", &vehicleScript::nameWP_GO)
        .field("axleInfos", &vehicleScript::axleInfos)
        .field("maxSteeringAngle", &vehicleScript::maxSteeringAngle)
        .field("standardMotorPower", &vehicleScript::standardMotorPower)
        .field("standardBrakePower", &vehicleScript::standardBrakePower)
        .field("motorPower", &vehicleScript::motorPower)
        .field("brakePower", &vehicleScript::brakePower)
        .operation("ScanForNextWP", &vehicleScript::ScanForNextWP);
}

}  // namespace kaasu
