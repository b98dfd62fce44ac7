#pragma once
// roadDestruction: on every road tile of the endless road (map 12). One second after it starts it
// looks up the bike "mopo"; from then on the tile removes itself, with the hills, obstacles and
// props that are its children, once the bike is more than `destroyInMeters` from its origin.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace eng {
class GameObject;
}

namespace kaasu {

class roadDestruction : public eng::Component {
public:
    int destroyInMeters = 300;            // metres; exactly this far the tile stays
    eng::Ref<eng::GameObject> playerDriver;   // the bike, looked up once
    int ready = 0;                        // 1 = watching

    void start() override;    // sends its own object "findparts"
    void update() override;   // the distance check
    eng::Routine findparts(); // wait 1 s, then the bike
};

void registerroadDestruction();

}  // namespace kaasu
