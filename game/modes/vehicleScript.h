#pragma once
// vehicleScript: the traffic car of the endless road (map 12). The road generator creates each car
// on a new tile and names the lane it follows ("laneR1" or "laneL1"); every tile carries one point
// of each lane. The car steers at the nearest point of its lane ahead, eases off the motor in
// curves, looks for the next point once it is within 5 m of its target, and removes itself when it
// has no target or the bike has left it 200 m behind. With no point ahead it gives up and brakes.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {
class GameObject;
class WheelCollider;
}  // namespace eng

namespace kaasu {

// One axle of a car, set in content.
struct AxleInfo {
    static constexpr bool isRecord = true;
    eng::Ref<eng::WheelCollider> leftWheel;
    eng::Ref<eng::WheelCollider> rightWheel;
    bool motor = false;      // the axle is driven
    bool steering = false;   // the axle steers
};

class vehicleScript : public eng::Component {
public:
    std::string nameWP_GO;                            // the lane: "laneR1" or "laneL1" (set by the generator)
    std::vector<AxleInfo> axleInfos;                  // content
    float maxSteeringAngle = 0.0f;                    // degrees, content
    int standardMotorPower = 500;                     // N m when driving straight; 0 once the car gives up
    int standardBrakePower = 1000;                    // N m once the car has given up
    int motorPower = 0;                               // N m applied
    int brakePower = 0;                               // N m applied
    std::vector<eng::Ref<eng::GameObject>> targetsWPList;   // the lane points of the last search
    eng::Ref<eng::GameObject> mostClosestGO;          // the search's candidate
    float mostClosestDist = 0.0f;                     // the search's limit, metres
    eng::Ref<eng::GameObject> targetWP;               // the lane point the car steers at
    float steering = 0.0f;                            // degrees
    eng::Vec3 dir{0.0f};                              // to the target, in the car's own frame
    float angle = 0.0f;                               // heading of the target, degrees
    eng::Ref<eng::GameObject> playerDriver;           // the bike, looked up once at start

    void start() override;
    void fixedUpdate() override;
    void ScanForNextWP();                                        // chooses the next lane point ahead
    void ApplyLocalPositionToVisuals(eng::WheelCollider& wheel);   // the wheel's first child onto its pose

private:
    void gatherLanePoints();   // every active point of the car's lane, oldest first
    std::vector<eng::GameObject*> found_;   // scratch of the lane search, kept to spare allocations
};

void registervehicleScript();

}  // namespace kaasu
