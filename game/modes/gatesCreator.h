#pragma once
// gatesCreator: on the road object of the race "demo_countDown", beside `roadGenerate` and
// `distanceCounter`. Once the car has driven more than 800 m it places the finish gates once, at
// the far end of the road built so far.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
}

namespace kaasu {

class gatesCreator : public eng::Component {
public:
    eng::Ref<eng::GameObject> finishGates;   // the gate template, scene content
    bool gatesAreEstablished = false;

    void update() override;
};

void registergatesCreator();

}  // namespace kaasu
