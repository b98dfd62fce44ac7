#pragma once
// minimap: the town map of map 1, on the bike marker "mylocation" (a child of the map image).
// `check` puts the bike marker and the goal marker "mylocation2" where the bike "mopo" and the
// goal "maali" are. The map's horizontal axis is the world's -z and its vertical axis the
// world's x; the markers stand still between checks (a pause, a crash, a contact).
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace kaasu {

class minimap : public eng::Component {
public:
    float minimapx = 0.0f;     // the bike's world x at the last check
    float minimapy = 0.0f;     // the bike's world -z
    float minimapx2 = 0.0f;    // the goal's world x
    float minimapy2 = 0.0f;    // the goal's world -z
    int ready = 0;             // 1 from a second after start
    float multiplier = 10.0f;  // world metres per map unit
    float plusminus = 10.0f;   // taken off the marker's local x
    float plusminus2 = 10.0f;  // taken off the marker's local y

    void start() override;

    void check();
    eng::Routine findparts2();
};

void registerminimap();

}  // namespace kaasu
