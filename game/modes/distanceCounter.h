#pragma once
// distanceCounter: on the endless road's "gameScenario" (map 12). Counts the length of the path the
// bike has travelled, in whole metres, shows it with the best distance, and stores a new best when
// the crash handling calls `tarkastaenkka` ("check it").
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace eng {
class GameObject;
}

namespace kaasu {

class distanceCounter : public eng::Component {
public:
    eng::Ref<eng::GameObject> rider;                 // the bike, looked up once
    int passedDistance = 0;                          // whole metres travelled
    float cumulatedDistance = 0.0f;                  // metres travelled
    eng::Vec3 previousPosition{0.0f};                // the bike one frame ago
    int ready = 0;                                   // 1 = counting
    eng::Ref<eng::GameObject> distancetext;          // scene content: "Distance: N"
    eng::Ref<eng::GameObject> distancetext2record;   // scene content: "Record: N"
    float record = 0.0f;                             // the best distance read at start

    void start() override;     // the record text, then "findparts"
    void update() override;    // the count
    eng::Routine findparts();  // wait 1 s, then the bike
    void tarkastaenkka();      // stores the distance when it beats the record

private:
    int shown_ = -1;           // the count the distance text shows
};

void registerdistanceCounter();

}  // namespace kaasu
