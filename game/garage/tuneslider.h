#pragma once
// tuneslider: on each tuning slider of the garage; the slider's change runs the card's savetunes
// on the preview bike "mopo33". The card sets the sliders silently, so this runs for the
// player's own changes only.
#include "engine/core/component.h"

namespace kaasu {

class tuneslider : public eng::Component {
public:
    void valuechangee();
};

void registertuneslider();

}  // namespace kaasu
