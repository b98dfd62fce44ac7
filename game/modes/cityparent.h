#pragma once
// cityparent: a town block that sleeps until the bike rides into it. Entering its trigger (the
// object "cityparent1") wakes its content, child 0; a check every 5 s puts it to sleep again
// once the bike is more than 1000 m away.
#include "engine/core/component.h"

namespace kaasu {

class cityparent : public eng::Component {
public:
    void activenow();
    void checkifgo();
};

void registercityparent();

}  // namespace kaasu
