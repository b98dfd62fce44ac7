#pragma once
// stuntbuttonnew: the press effect of a trick button. A press lights the button's highlight
// (child 1) and plays the sparkle on it.
#include "engine/core/component.h"

namespace kaasu {

class stuntbuttonnew : public eng::Component {
public:
    void clickmenow();
};

void registerstuntbuttonnew();

}  // namespace kaasu
