#pragma once
// sound5: a fire effect on its own AudioSource. Scene events call `soitafire`, which plays the
// clip once over whatever the source plays.
#include <string>

#include "engine/core/component.h"

namespace kaasu {

class sound5 : public eng::Component {
public:
    std::string fire;  // clip name, set in the scene

    void soitafire();
};

void registersound5();

}  // namespace kaasu
