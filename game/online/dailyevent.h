#pragma once
// dailyevent: the thirty-second daily ride, on the riding scene's object "dailyevent" (woken only
// for a ride the garage started as the daily ride). At its start one of its four children, the
// day's course variant, is switched on. Every physics step takes 0.02 from the clock and shows
// what is left on "timeattacktext"; once under a second is left the rider falls and the event
// removes itself. With a 32-bit float clock the fall comes in the 1450th step.
#include "engine/core/component.h"

namespace kaasu {

class dailyevent : public eng::Component {
public:
    float mytime = 30.0f;                 // seconds left
    eng::Ref<eng::GameObject> timetext;   // the object "timeattacktext"
    int random = 0;                       // the variant ridden, 0 to 3

    void start() override;
    void fixedUpdate() override;

    void kill();   // ends the event without a fall

    static constexpr int variants = 4;
};

void registerdailyevent();

}  // namespace kaasu
