#pragma once
// What the lane cars (car, car2, car2b) share: the bike they recycle around, found 1 s after
// start by their "findparts" routine and found again the same way whenever the reference reads
// null (the bike was replaced by a restart in place), and the close-pass flag.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace kaasu {

// Units a step along the car's x axis for a selected bike number: 15, 30 or 40 units a second.
float laneStep(int bike);

class LaneCar : public eng::Component {
public:
    eng::Ref<eng::GameObject> mopo;
    int ready = 0;               // 1 once the bike is known
    int sent = 0;                // 1 after the close-pass message of this pass
    float distancetomopo = 0.0f;
    int recycled = 0;            // moves ahead of or behind the bike, for the run report
    int logIndex = -1;           // its line in the traffic log

    eng::Routine findparts();

    // The fields and routine every lane car registers.
    template <class C>
    static void registerShared(C& builder);

protected:
    // The start of the lane cars driving with the bike: the selected bike, the bike search and
    // the check every second.
    void startWithBike(int& mopo1, const char* carClass);
    // Its line in the traffic log, under `carClass`.
    void enterLog(const char* carClass);
    // Their step: `laneStep` along the car's x axis, and the wheels of its body (child 0).
    void driveWithBike(int bike);
    // The bike while it is known; null (and a new search started) once it is gone.
    eng::GameObject* bike();
    // Moves the car to world x `x`, keeping y and z, and arms the close pass again.
    void recycleTo(float x);
};

template <class C>
void LaneCar::registerShared(C& builder) {
    builder.field("mopo", &LaneCar::mopo)
        .field("ready", &LaneCar::ready)
        .field("sent", &LaneCar::sent)
        .field("distancetomopo", &LaneCar::distancetomopo)
        .routine("findparts", &LaneCar::findparts);
}

}  // namespace kaasu
