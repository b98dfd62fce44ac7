#pragma once
// rewardd: a small reward popup. Its button sends the analytics event "avaatriplan" through the
// garage's "eventtracker" and closes the popup; its close button closes it without an event.
#include "engine/core/component.h"

namespace kaasu {

class rewardd : public eng::Component {
public:
    int number = 0;   // kept for the content that sets it; nothing reads it

    void click();
    void killme();
};

void registerrewardd();

}  // namespace kaasu
