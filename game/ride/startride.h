#pragma once
// startride: the garage's ride button "gototestdrive2". It rides the bike on show (`mopo` of the
// showroom on "renderplace") on map `maa` through the level loader. The bike card has already
// handed that bike's ratings to the ride when it was shown.
#include "engine/core/component.h"

namespace kaasu {

class startride : public eng::Component {
public:
    int maa = 1;   // scene content: the map ridden (1 is the town)

    void click();
};

void registerstartride();

}  // namespace kaasu
